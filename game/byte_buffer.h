// Memory for bytes read and held until their line ends.
#pragma once

#include <cstddef>

#include "game/mapped_memory.h"

namespace coin_flip {

// A block of bytes whose room is never zero-filled: a read fills it. Small
// blocks come from the heap. A block of `mapped_size` bytes or more is mapped
// from the system, in huge pages where it offers them, and grows by moving
// its pages rather than copying its bytes.
class byte_buffer {
 public:
  explicit byte_buffer(std::size_t mapped_size = mapped_memory::huge_page_size)
      : mapped_size_(mapped_size) {}
  ~byte_buffer();
  byte_buffer(const byte_buffer&) = delete;
  byte_buffer& operator=(const byte_buffer&) = delete;

  char* data() const {
    return data_;
  }
  std::size_t capacity() const {
    return capacity_;
  }
  bool is_mapped() const {
    return mapped_;
  }

  // Room for at least `needed` bytes, keeping the first `kept`. Grows
  // fourfold, so that growth is rare; where that much memory is not to be
  // had, less will do, down to exactly `needed`. Throws std::bad_alloc if
  // not even that can be had.
  void grow(std::size_t needed, std::size_t kept);

  // A mapped block goes back to the heap where `needed` bytes fit there,
  // keeping the first `kept`. If the heap cannot take them, it stays.
  void shrink(std::size_t needed, std::size_t kept);

 private:
  // Room for exactly `capacity` bytes, keeping the first `kept`; false, and
  // nothing changed, if the memory cannot be had.
  bool reallocate(std::size_t capacity, std::size_t kept);
  void release();

  std::size_t mapped_size_;
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  bool mapped_ = false;
};

}  // namespace coin_flip
