// Unicode for the game, from ICU.
#include "game/text.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace coin_flip {
namespace {

bool names_utf8_or_ascii(const std::string& charset) {
  // The C and POSIX locales name plain ASCII; what their users type is UTF-8.
  static constexpr std::array<const char*, 4> names = {"UTF-8", "ANSI_X3.4-1968", "US-ASCII",
                                                       "ASCII"};
  return std::any_of(names.begin(), names.end(), [&](const char* known) {
    return ucnv_compareNames(charset.c_str(), known) == 0;
  });
}

// ICU would use U+001A for some character sets; the game wants U+FFFD always.
void substitute_replacement_character(const void* /*context*/, UConverterToUnicodeArgs* args,
                                      const char* /*bytes*/, int32_t /*length*/,
                                      UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) {
    return;
  }
  static constexpr UChar replacement_character = 0xFFFD;
  *error = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &replacement_character, 1, 0, error);
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::u16string to_utf16(std::string_view text) {
  if (text.size() > INT32_MAX / 2) {
    throw std::length_error("text too long for ICU");
  }
  std::u16string utf16(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &error);
  utf16.resize(static_cast<std::size_t>(length));
  return utf16;
}

std::string to_utf8(std::u16string_view text) {
  std::string utf8(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length, text.data(),
              static_cast<int32_t>(text.size()), &error);
  utf8.resize(static_cast<std::size_t>(length));
  return utf8;
}

}  // namespace

bool is_ascii(std::string_view bytes) {
  // An OR over every byte, with no early exit, so that the compiler can vectorize it.
  unsigned char all_bits = 0;
  for (const char byte : bytes) {
    all_bits |= static_cast<unsigned char>(byte);
  }
  return all_bits < 0x80;
}

namespace detail {

char32_t next_non_ascii_character(std::string_view text, std::size_t& pos) {
  const char* const bytes = text.data();
  UChar32 c = 0;
  U8_NEXT_OR_FFFD(bytes, pos, text.size(), c);
  return static_cast<char32_t>(c);
}

int non_ascii_decimal_digit_value(char32_t c) {
  const auto character = static_cast<UChar32>(c);
  if (u_getIntPropertyValue(character, UCHAR_NUMERIC_TYPE) != U_NT_DECIMAL) {
    return -1;
  }
  return u_charDigitValue(character);
}

bool non_ascii_is_numeric(char32_t c) {
  return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

}  // namespace detail

std::string to_lower(std::string_view text) {
  if (is_ascii(text)) {
    std::string lower{text};
    std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
    return lower;
  }
  const std::u16string utf16 = to_utf16(text);
  std::u16string lower(utf16.size(), u'\0');
  // Lowercasing may lengthen the text (U+0130 becomes two characters): then ask again with room.
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        u_strToLower(lower.data(), static_cast<int32_t>(lower.size()), utf16.data(),
                     static_cast<int32_t>(utf16.size()), "", &error);
    lower.resize(static_cast<std::size_t>(length));
    if (error != U_BUFFER_OVERFLOW_ERROR) {
      break;
    }
  }
  return to_utf8(lower);
}

bool lowercases_to(std::string_view text, std::string_view lower) {
  // A match byte for byte is a match; otherwise only text beyond ASCII may still match.
  if (std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                 [](char c, char lower_c) { return ascii_lower(c) == lower_c; })) {
    return true;
  }
  return !is_ascii(text) && to_lower(text) == lower;
}

void text_decoder::converter_closer::operator()(UConverter* converter) const {
  ucnv_close(converter);
}

text_decoder::text_decoder(std::string charset)
    : charset_(std::move(charset)), reads_as_utf8_(names_utf8_or_ascii(charset_)) {}

void text_decoder::decode(std::string& text) {
  if (reads_as_utf8_ && is_ascii(text)) {
    return;
  }
  text = convert(text);
}

// Opened on first need: text that is all ASCII never starts ICU's converters.
void text_decoder::open_converters() {
  const auto open = [](const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ptr converter{ucnv_open(name, &error)};
    return static_cast<bool>(U_SUCCESS(error)) ? std::move(converter) : nullptr;
  };
  if (!reads_as_utf8_) {
    from_charset_ = open(charset_.c_str());
  }
  if (!from_charset_) {
    from_charset_ = open("UTF-8");
  }
  to_utf8_ = open("UTF-8");
  UErrorCode error = U_ZERO_ERROR;
  ucnv_setToUCallBack(from_charset_.get(), substitute_replacement_character, nullptr, nullptr,
                      nullptr, &error);
}

std::string text_decoder::convert(std::string_view bytes) {
  if (!from_charset_) {
    open_converters();
  }
  std::string text;
  text.reserve(bytes.size());
  const char* source = bytes.data();
  const char* const source_end = source + bytes.size();
  std::array<UChar, 1024> pivot{};
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  std::array<char, 4096> chunk{};
  UErrorCode error = U_ZERO_ERROR;
  UBool reset = 1;            // start the converters afresh
  constexpr UBool flush = 1;  // the bytes are all there is
  do {
    error = U_ZERO_ERROR;
    char* target = chunk.data();
    ucnv_convertEx(to_utf8_.get(), from_charset_.get(), &target, chunk.data() + chunk.size(),
                   &source, source_end, pivot.data(), &pivot_source, &pivot_target,
                   pivot.data() + pivot.size(), reset, flush, &error);
    reset = 0;
    text.append(chunk.data(), target);
  } while (error == U_BUFFER_OVERFLOW_ERROR);
  return text;
}

}  // namespace coin_flip
