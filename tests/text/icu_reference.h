// ICU's conversion from a character set into UTF-8: the reference that the
// game's own decoding is judged by in the tests and the fuzz targets.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/text/characters.h"

namespace coin_flip::testing {

struct icu_converter_closer {
  void operator()(UConverter* converter) const {
    ucnv_close(converter);
  }
};
using icu_converter = std::unique_ptr<UConverter, icu_converter_closer>;

// ICU's converter from `charset`, or none where ICU does not know the set.
inline icu_converter open_icu_converter(const char* charset) {
  UErrorCode error = U_ZERO_ERROR;
  icu_converter converter{ucnv_open(charset, &error)};
  return static_cast<bool>(U_SUCCESS(error)) ? std::move(converter) : nullptr;
}

// `bytes` converted by `converter` into UTF-8, afresh; nothing if ICU fails.
inline std::optional<std::string> icu_conversion(UConverter* converter, std::string_view bytes) {
  ucnv_reset(converter);
  UErrorCode error = U_ZERO_ERROR;
  std::u16string utf16(2 * bytes.size() + 2, u'\0');
  const int32_t length = ucnv_toUChars(converter, utf16.data(), static_cast<int32_t>(utf16.size()),
                                       bytes.data(), static_cast<int32_t>(bytes.size()), &error);
  std::string utf8(3 * static_cast<std::size_t>(length), '\0');
  int32_t utf8_length = 0;
  u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8_length, utf16.data(),
                     length, 0xFFFD, nullptr, &error);
  if (static_cast<bool>(U_FAILURE(error))) {
    return std::nullopt;
  }
  utf8.resize(static_cast<std::size_t>(utf8_length));
  return utf8;
}

// Whether `text` holds U+FFFD, or the U+001A that ICU puts for an unassigned
// code of some sets: where either reading holds one, vendors may differ on
// what a set leaves unassigned.
inline bool has_replacement(std::string_view text) {
  return text.find("\xef\xbf\xbd") != std::string_view::npos ||
         text.find('\x1a') != std::string_view::npos;
}

// The ASCII letters and digits of `text`: what a guess or an answer is made of,
// and what vendors agree on in every set.
inline std::u32string ascii_alphanumerics(std::string_view text) {
  std::u32string characters = characters_of(text);
  std::erase_if(characters, [](char32_t c) {
    return !((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'));
  });
  return characters;
}

// Whether `part` stands in `whole` in order, perhaps with others between.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the names say which is which
inline bool is_subsequence(std::u32string_view part, std::u32string_view whole) {
  std::size_t at = 0;
  for (const char32_t c : whole) {
    at += at < part.size() && part[at] == c ? 1 : 0;
  }
  return at == part.size();
}

}  // namespace coin_flip::testing
