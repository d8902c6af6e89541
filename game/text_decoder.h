// Bytes in the console's character set into UTF-8 text.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct UConverter;

namespace coin_flip {

// Turns bytes in a character set into UTF-8 text, with ICU's converter for
// the set, or with the C library's iconv(3) where ICU has none. Each
// malformed or unmappable sequence becomes U+FFFD; NUL is an ordinary
// character. Plain ASCII, the C locale's set, reads as UTF-8; in a set that
// neither knows, every byte beyond ASCII is U+FFFD.
class text_decoder {
 public:
  // ICU takes at most 2 GiB at once; a longer text is fed to it in slices of
  // `slice_size` bytes (smaller in tests).
  explicit text_decoder(std::string charset, std::size_t slice_size = std::size_t{1} << 30);
  ~text_decoder();
  text_decoder(const text_decoder&) = delete;
  text_decoder& operator=(const text_decoder&) = delete;

  // `bytes` as UTF-8 text: the bytes themselves where they already are, or
  // else a conversion that stays good until the next call.
  std::string_view decode(std::string_view bytes);

 private:
  enum class method { not_chosen, icu, iconv, ascii_only };

  void choose_method();
  std::string convert_with_icu(std::string_view bytes);
  std::string convert_with_iconv(std::string_view bytes);

  struct converter_closer {
    void operator()(UConverter* converter) const;
  };
  using converter_ptr = std::unique_ptr<UConverter, converter_closer>;

  std::string charset_;
  std::size_t slice_size_;
  bool reads_as_utf8_;
  method method_ = method::not_chosen;
  converter_ptr from_charset_;
  converter_ptr to_utf8_;
  std::optional<iconv_t> iconv_;  // opened where ICU lacks the set
  std::string converted_;
};

}  // namespace coin_flip
