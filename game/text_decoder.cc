// Bytes in the console's character set into UTF-8 text.
#include "game/text_decoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "game/icu_error.h"
#include "game/text.h"

namespace coin_flip {
namespace {

constexpr std::string_view replacement_character = "\xef\xbf\xbd";  // U+FFFD in UTF-8
// What iconv_open gives when it fails, as POSIX writes it.
const auto iconv_failed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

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
  static constexpr UChar replacement = 0xFFFD;
  *error = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

std::string ascii_only(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    if (static_cast<unsigned char>(byte) < 0x80) {
      text += byte;
    } else {
      text += replacement_character;
    }
  }
  return text;
}

}  // namespace

void text_decoder::converter_closer::operator()(UConverter* converter) const {
  ucnv_close(converter);
}

text_decoder::text_decoder(std::string charset, std::size_t slice_size)
    : charset_(std::move(charset)),
      slice_size_(slice_size),
      reads_as_utf8_(names_utf8_or_ascii(charset_)) {}

text_decoder::~text_decoder() {
  if (iconv_) {
    iconv_close(*iconv_);
  }
}

std::string_view text_decoder::decode(std::string_view bytes) {
  if (reads_as_utf8_ && (is_ascii(bytes) || is_utf8(bytes))) {
    return bytes;  // already UTF-8: nothing to copy
  }
  if (method_ == method::not_chosen) {
    choose_method();
  }
  converted_ = std::string();  // the last conversion's memory goes back first
  switch (method_) {
    case method::icu:
      converted_ = convert_with_icu(bytes);
      break;
    case method::iconv:
      converted_ = convert_with_iconv(bytes);
      break;
    case method::ascii_only:
    case method::not_chosen:
      converted_ = ascii_only(bytes);
      break;
  }
  return converted_;
}

// Chosen on first need: text that is all ASCII in a UTF-8 locale never
// starts ICU's converters.
void text_decoder::choose_method() {
  // A set that ICU does not know is no fault; memory running out is.
  const auto open = [](const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ptr converter{ucnv_open(name, &error)};
    if (error == U_MEMORY_ALLOCATION_ERROR) {
      throw std::bad_alloc();
    }
    return static_cast<bool>(U_SUCCESS(error)) ? std::move(converter) : nullptr;
  };
  from_charset_ = open(reads_as_utf8_ ? "UTF-8" : charset_.c_str());
  if (from_charset_) {
    to_utf8_ = open("UTF-8");
    if (!to_utf8_) {
      throw std::runtime_error("ICU cannot open its UTF-8 converter");
    }
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(from_charset_.get(), substitute_replacement_character, nullptr, nullptr,
                        nullptr, &error);
    throw_if_failed(error);
    method_ = method::icu;
    return;
  }
  const iconv_t converter = iconv_open("UTF-8", charset_.c_str());
  if (converter != iconv_failed) {
    iconv_ = converter;
    method_ = method::iconv;
  } else {
    method_ = method::ascii_only;
  }
}

// ICU takes at most 2 GiB at once, so a longer text goes in slices; the
// converters carry a sequence cut between slices over to the next.
std::string text_decoder::convert_with_icu(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  const char* source = bytes.data();
  const char* const source_end = source + bytes.size();
  std::array<UChar, 1024> pivot{};
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  std::array<char, 4096> chunk{};
  UBool reset = 1;  // start the converters afresh
  do {
    const char* const slice_end =
        source + std::min(static_cast<std::size_t>(source_end - source), slice_size_);
    const UBool flush = slice_end == source_end ? 1 : 0;  // the bytes are all there is
    UErrorCode error = U_ZERO_ERROR;
    do {
      error = U_ZERO_ERROR;
      char* target = chunk.data();
      ucnv_convertEx(to_utf8_.get(), from_charset_.get(), &target, chunk.data() + chunk.size(),
                     &source, slice_end, pivot.data(), &pivot_source, &pivot_target,
                     pivot.data() + pivot.size(), reset, flush, &error);
      reset = 0;
      text.append(chunk.data(), target);
    } while (error == U_BUFFER_OVERFLOW_ERROR);
    throw_if_failed(error);
  } while (source != source_end);
  return text;
}

// iconv stops at each sequence that it cannot convert; that sequence becomes
// U+FFFD and conversion goes on after its first byte.
std::string text_decoder::convert_with_iconv(std::string_view bytes) {
  iconv(*iconv_, nullptr, nullptr, nullptr, nullptr);  // start afresh
  std::string text;
  text.reserve(bytes.size());
  char* source = const_cast<char*>(bytes.data());  // iconv's own type; it only reads
  std::size_t source_left = bytes.size();
  std::array<char, 4096> chunk{};
  while (source_left > 0) {
    char* target = chunk.data();
    std::size_t target_left = chunk.size();
    const std::size_t converted = iconv(*iconv_, &source, &source_left, &target, &target_left);
    text.append(chunk.data(), target);
    if (converted != static_cast<std::size_t>(-1) || errno == E2BIG) {
      continue;
    }
    if (errno == EILSEQ) {
      text += replacement_character;
      ++source;
      --source_left;
    } else if (errno == EINVAL) {
      text += replacement_character;  // a sequence cut short by the end of the text
      source_left = 0;
    } else {
      throw std::system_error(errno, std::generic_category(), "iconv");
    }
  }
  return text;
}

}  // namespace coin_flip
