// Input in UTF-16, or in a set of single bytes, made UTF-8 as it is read.
#include "game/console/converted_input.h"

#include "game/text/utf16.h"

namespace coin_flip {
namespace {

// What each form asks of its reader, and what it says of its UTF-8.
struct utf16_form {
  std::endian order;

  std::size_t readable_size(std::string_view bytes) const {
    return utf16::readable_size(bytes, order);
  }
  static std::size_t most_utf8_for(std::size_t size) {
    return utf16::most_utf8_for(size);
  }
  std::size_t to_utf8(std::string_view bytes, char* out) const {
    return utf16::to_utf8(bytes, order, out);
  }
  static std::size_t input_size(std::string_view text) {
    return utf16::size_in_utf16(text);
  }
};

struct single_byte_form {
  const single_byte_table& table;

  static std::size_t readable_size(std::string_view bytes) {
    return bytes.size();
  }
  std::size_t most_utf8_for(std::size_t size) const {
    std::size_t most = single_byte_table::slack;
    for (std::size_t times = 0; times < table.most_per_byte(); ++times) {
      most = byte_buffer::sum(most, size);
    }
    return most;
  }
  std::size_t to_utf8(std::string_view bytes, char* out) const {
    return table.to_utf8(bytes, out);
  }
  static std::size_t input_size(std::string_view text) {
    return single_byte_table::size_in_bytes(text);
  }
};

template <typename Use>
decltype(auto) with_form(const std::variant<std::endian, const single_byte_table*>& form, Use use) {
  if (const auto* const order = std::get_if<std::endian>(&form)) {
    return use(utf16_form{*order});
  }
  return use(single_byte_form{*std::get<const single_byte_table*>(form)});
}

}  // namespace

std::span<char> converted_input::room(std::size_t size) {
  bytes_.reserve(byte_buffer::sum(bytes_.size(), size));
  return {bytes_.data() + bytes_.size(), size};
}

void converted_input::add(std::size_t count, line_splitter& lines) {
  bytes_.add(count);
  const std::string_view read{bytes_.data(), bytes_.size()};
  give(with_form(form_, [&](const auto& form) { return form.readable_size(read); }), lines);
}

void converted_input::finish(line_splitter& lines) {
  give(bytes_.size(), lines);
}

std::size_t converted_input::input_size(std::string_view text) const {
  return with_form(form_, [&](const auto& form) { return form.input_size(text); }) + bytes_.size();
}

// Gives the first `size` bytes waiting to `lines`.
void converted_input::give(std::size_t size, line_splitter& lines) {
  if (size == 0) {
    return;
  }
  with_form(form_, [&](const auto& form) {
    const std::span<char> room = lines.room(form.most_utf8_for(size));
    lines.add(form.to_utf8({bytes_.data(), size}, room.data()));
  });
  bytes_.drop_front(size);
}

}  // namespace coin_flip
