// The C library's conversion of text into UTF-8: iconv(3).
#include <iconv.h>

#include <cerrno>

#include "game/memory/failure.h"
#include "game/memory/mapped_memory.h"
#include "game/text/charset_converter.h"

namespace coin_flip {
namespace {

// What iconv calls return on failure, as POSIX writes it.
const auto open_failed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
// On success iconv returns a count of characters converted irreversibly, so only this value, not
// just a nonzero one, means failure.
constexpr auto convert_failed = static_cast<std::size_t>(-1);

// Turns the errno of a failed iconv call into a stop. The three errors listed are ordinary ends of
// a run that the caller can act on; another error ends in fail().
charset_converter::stop stop_for(int error) {
  switch (error) {
    case E2BIG:
      return charset_converter::stop::output_full;
    case EILSEQ:
      return charset_converter::stop::malformed;
    case EINVAL:
      return charset_converter::stop::cut_short;
    default:
      fail("iconv", error);
  }
}

}  // namespace

struct charset_converter::state {
  iconv_t converter;
};

charset_converter::charset_converter(const char* charset) {
  const iconv_t converter = iconv_open("UTF-8", charset);
  if (converter != open_failed) {
    state_ = std::make_unique<state>(state{converter});
  } else if (errno == ENOMEM || !mapped_memory::has_room_for(mapped_memory::room_to_load)) {
    // Otherwise state_ stays null and can_convert() is false. The other methods dereference state_
    // unchecked, so they need a converter that opened.
    memory_exhausted();
  }
}

charset_converter::~charset_converter() {
  if (state_) {
    iconv_close(state_->converter);
  }
}

void charset_converter::reset() {
  // With no input and no output, iconv goes back to its initial state and writes nothing.
  iconv(state_->converter, nullptr, nullptr, nullptr, nullptr);
}

charset_converter::result charset_converter::convert(std::string_view input,
                                                     std::span<char> output) {
  char* source = const_cast<char*>(input.data());  // iconv's own type; it only reads
  std::size_t source_left = input.size();
  char* target = output.data();
  std::size_t target_left = output.size();
  const std::size_t converted =
      iconv(state_->converter, &source, &source_left, &target, &target_left);
  // iconv moves the pointers and lowers the counts even when it stops early: of 10 bytes with 3
  // left, `read` is 7. errno is read before another call can change it.
  return {input.size() - source_left, output.size() - target_left,
          converted == convert_failed ? stop_for(errno) : stop::done};
}

charset_converter::result charset_converter::flush(std::span<char> output) {
  char* target = output.data();
  std::size_t target_left = output.size();
  // A null source with a real target makes iconv write out what it holds and return to its initial
  // state.
  const std::size_t flushed = iconv(state_->converter, nullptr, nullptr, &target, &target_left);
  return {0, output.size() - target_left, flushed == convert_failed ? stop_for(errno) : stop::done};
}

}  // namespace coin_flip
