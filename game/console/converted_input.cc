// Input in UTF-16, or in a set of single bytes, made UTF-8 as it is read.
#include "game/console/converted_input.h"

#include <algorithm>
#include <cstring>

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
    return table.room_for(size);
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

// The bytes waiting are moved to end where the read starts, at a multiple
// of `read_alignment` into the block.
std::span<char> converted_input::room(std::size_t size) {
  const std::size_t waiting = bytes_.size() - first_;
  const std::size_t read_at = (waiting + read_alignment - 1) / read_alignment * read_alignment;
  bytes_.reserve(byte_buffer::sum(read_at, size));
  if (waiting > 0) {
    std::memmove(bytes_.data() + read_at - waiting, bytes_.data() + first_, waiting);
  }
  first_ = read_at - waiting;
  bytes_.clear();
  bytes_.add(read_at);
  return {bytes_.data() + read_at, size};
}

void converted_input::add(std::size_t count, line_splitter& lines) {
  bytes_.add(count);
  give(readable_size(waiting()), lines);
}

// The bytes waiting are given first, with as many of the view's as a
// character needs (4 bytes make the longest); then the view's from where
// those ended, but for the last ones, which wait.
void converted_input::add_viewed(std::string_view bytes, line_splitter& lines) {
  if (!waiting().empty()) {
    const std::size_t joined = std::min<std::size_t>(bytes.size(), 4);
    wait_with(bytes.substr(0, joined));
    give(readable_size(waiting()), lines);
    const std::size_t still_waiting = waiting().size();
    if (still_waiting > joined || joined == bytes.size()) {
      return;  // the view has no more than what waits
    }
    // What waits now is the view's own: it is read where it stands.
    first_ = bytes_.size();
    bytes.remove_prefix(joined - still_waiting);
  }
  // A piece at a time, so that the room made ready for each is little more
  // than what it makes.
  for (;;) {
    const std::string_view piece = bytes.substr(0, viewed_piece);
    const std::size_t readable = readable_size(piece);
    if (readable == 0) {
      break;
    }
    give_bytes(piece.substr(0, readable), lines);
    bytes.remove_prefix(readable);
  }
  wait_with(bytes);
}

void converted_input::finish(line_splitter& lines) {
  give(waiting().size(), lines);
}

std::size_t converted_input::input_size(std::string_view text) const {
  return with_form(form_, [&](const auto& form) { return form.input_size(text); }) +
         waiting().size();
}

std::string_view converted_input::waiting() const {
  return {bytes_.data() + first_, bytes_.size() - first_};
}

// Gives the first `size` bytes waiting to `lines`.
void converted_input::give(std::size_t size, line_splitter& lines) {
  give_bytes(waiting().substr(0, size), lines);
  first_ += size;
}

// Gives `bytes`, whole characters, to `lines` as UTF-8.
void converted_input::give_bytes(std::string_view bytes, line_splitter& lines) const {
  if (bytes.empty()) {
    return;
  }
  with_form(form_, [&](const auto& form) {
    const std::span<char> room = lines.room(form.most_utf8_for(bytes.size()));
    lines.add(form.to_utf8(bytes, room.data()));
  });
}

// How many of `bytes`, from the first, are whole characters.
std::size_t converted_input::readable_size(std::string_view bytes) const {
  return with_form(form_, [&](const auto& form) { return form.readable_size(bytes); });
}

// `bytes` wait after those that wait already.
void converted_input::wait_with(std::string_view bytes) {
  const std::span<char> room = this->room(bytes.size());
  std::copy(bytes.begin(), bytes.end(), room.begin());
  bytes_.add(bytes.size());
}

}  // namespace coin_flip
