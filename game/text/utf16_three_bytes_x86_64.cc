// Runs of three-byte blocks of UTF-16 on x86-64: where the processor has
// SSSE3 (Intel's from 2006 on, AMD's from 2011), eight units at a time in a
// vector register, each unit's three bytes closed up by one shuffle, which
// standard C++ cannot ask for; else the means in standard C++. The functions
// that use SSSE3 say so, and run only where the processor has it.
#include <tmmintrin.h>

#include <array>
#include <cstring>

#include "game/text/utf16_three_bytes.h"
#include "game/text/utf16_units.h"

namespace coin_flip::utf16 {
namespace {

static_assert(std::endian::native == std::endian::little);

// `unit` in each 16-bit lane.
[[gnu::target("ssse3")]] __m128i lanes_of(std::uint16_t unit) {
  return _mm_set1_epi16(static_cast<short>(unit));
}

// Eight units of UTF-16 in `order` at `at`, each in its lane.
template <std::endian order>
[[gnu::target("ssse3")]] __m128i eight_units_at(const char* at) {
  const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  if constexpr (order == std::endian::little) {
    return read;
  } else {
    return _mm_shuffle_epi8(read,
                            _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14));
  }
}

// All ones in each lane whose unit does not become three bytes: below
// U+0800, or a low surrogate.
[[gnu::target("ssse3")]] __m128i not_three_bytes(__m128i units) {
  const __m128i below =
      _mm_cmpeq_epi16(_mm_subs_epu16(units, lanes_of(0x7FF)), _mm_setzero_si128());
  const __m128i low_surrogate =
      _mm_cmpeq_epi16(_mm_and_si128(units, lanes_of(0xFC00)), lanes_of(0xDC00));
  return _mm_or_si128(below, low_surrogate);
}

// The UTF-8 of eight units that become three bytes each, a surrogate U+FFFD:
// in each register the bytes of four units, then four bytes of nothing.
struct twenty_four_bytes {
  __m128i first;
  __m128i second;
};
[[gnu::target("ssse3")]] twenty_four_bytes three_bytes_each(__m128i units) {
  const __m128i surrogate =
      _mm_cmpeq_epi16(_mm_and_si128(units, lanes_of(0xF800)), lanes_of(0xD800));
  const __m128i c =
      _mm_or_si128(_mm_andnot_si128(surrogate, units), _mm_and_si128(surrogate, lanes_of(0xFFFD)));
  const __m128i first_two = _mm_or_si128(
      _mm_or_si128(_mm_srli_epi16(c, 12), _mm_and_si128(_mm_slli_epi16(c, 2), lanes_of(0x3F00))),
      lanes_of(0x80E0));
  const __m128i third = _mm_or_si128(_mm_and_si128(c, lanes_of(0x3F)), lanes_of(0x80));
  // Four bytes a unit, the fourth nothing, then closed up.
  const __m128i close_up = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  return {_mm_shuffle_epi8(_mm_unpacklo_epi16(first_two, third), close_up),
          _mm_shuffle_epi8(_mm_unpackhi_epi16(first_two, third), close_up)};
}

[[gnu::target("ssse3")]] void put_sixteen(char* out, __m128i bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// Whether every unit of the block at `in` becomes three bytes, where
// `next` is the unit after the block; its bytes are written to `out`
// whether it does or not: each twelve as sixteen, the four of nothing
// overwritten by the next twelve, and the last twelve as eight and four.
template <std::endian order>
[[gnu::target("ssse3")]] bool put_if_three_bytes(const char* in, std::uint16_t next, char* out) {
  const __m128i front = eight_units_at<order>(in);
  const __m128i back = eight_units_at<order>(in + block_bytes / 2);
  const twenty_four_bytes front_bytes = three_bytes_each(front);
  const twenty_four_bytes back_bytes = three_bytes_each(back);
  put_sixteen(out, front_bytes.first);
  put_sixteen(out + 12, front_bytes.second);
  put_sixteen(out + 24, back_bytes.first);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 36), back_bytes.second);
  const int last_four = _mm_cvtsi128_si32(_mm_srli_si128(back_bytes.second, 8));
  std::memcpy(out + 44, &last_four, sizeof last_four);
  const bool all =
      _mm_movemask_epi8(_mm_or_si128(not_three_bytes(front), not_three_bytes(back))) == 0;
  const auto last = static_cast<std::uint16_t>(_mm_extract_epi16(back, 7));
  return all && !(is_high_surrogate(last) && is_low_surrogate(next));
}

template <std::endian order>
[[gnu::target("ssse3")]] progress put_run(progress at, const char* end) {
  return put_blocks_while<order>(at, end, put_if_three_bytes<order>);
}

progress put_three_byte_run_with_ssse3(progress at, const char* end, std::endian order) {
  return order == std::endian::little ? put_run<std::endian::little>(at, end)
                                      : put_run<std::endian::big>(at, end);
}

bool has_ssse3() {
  return static_cast<bool>(__builtin_cpu_supports("ssse3"));  // an int from GCC, a bool from Clang
}

}  // namespace

progress put_three_byte_run(progress at, const char* end, std::endian order) {
  static const three_byte_run fastest =
      has_ssse3() ? put_three_byte_run_with_ssse3 : put_three_byte_run_plainly;
  return fastest(at, end, order);
}

std::span<const three_byte_run> three_byte_runs() {
  static constexpr std::array<three_byte_run, 2> runs{put_three_byte_run_plainly,
                                                      put_three_byte_run_with_ssse3};
  return std::span{runs}.first(has_ssse3() ? 2 : 1);
}

}  // namespace coin_flip::utf16
