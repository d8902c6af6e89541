// Memory for bytes read and held until their line ends.
#pragma once

#include <cstddef>
#include <limits>

#include "game/memory/mapped_memory.h"

namespace coin_flip {

// Bytes in a block whose room is never zero-filled: a read fills it. Small
// blocks come from the heap. A block of `mapped_size` bytes or more is mapped
// from the system, in huge pages where it offers them, and grows by moving
// its pages rather than copying its bytes. Or the bytes are another's (a
// view of a file), held where they stand until they must grow.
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
  std::size_t size() const {
    return size_;
  }
  std::size_t capacity() const {
    return capacity_;
  }
  // Whether the block is mapped memory.
  bool is_mapped() const {
    return held_in_ == held_in::mapping;
  }
  // Whether the bytes are another's, as borrow() left them.
  bool is_borrowed() const {
    return held_in_ == held_in::lent;
  }

  // Holds the `size` bytes at `data` in place of its own, which go back:
  // they stay the owner's, who keeps them until the next borrow(), or until
  // reserve() has copied them into a block of this buffer's own to grow.
  void borrow(char* data, std::size_t size);

  // Room for `needed` bytes in all. The block grows fourfold, so that growth
  // is rare (by a quarter where the system charges room untouched); where that
  // much memory is not to be had, less will do, down to exactly `needed`.
  // The game fails, for want of memory, if not even that can be had.
  void reserve(std::size_t needed);
  // `a + b`, or the largest size there is where that would pass it: room for
  // it is never to be had, and reserve() fails.
  static std::size_t sum(std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max()
                                                           : a + b;
  }
  // Makes the first `count` bytes of room ready to be written: in mapped
  // memory, in one system call rather than a fault for each page.
  void prepare_room(std::size_t count);
  // Counts `count` more bytes of the room as held.
  void add(std::size_t count) {
    size_ += count;
  }
  // Holds the last `count` bytes no longer.
  void drop_back(std::size_t count) {
    size_ -= count;
  }
  // Holds no bytes; the memory stays, for the next.
  void clear() {
    size_ = 0;
  }
  // Moves the bytes after the first `count` to the front (borrowed bytes
  // stay where they are, and the front moves).
  void drop_front(std::size_t count);
  // A mapped block goes back to the heap where `needed` bytes fit there. If
  // the heap cannot take them, it stays.
  void shrink(std::size_t needed);
  // A mapped block gives back its pages beyond its bytes, without moving them,
  // so that the room that fourfold growth took is not held while the bytes are
  // used (it counts against a limit on address space).
  void trim() {
    if (held_in_ == held_in::mapping) {
      trim_mapped();
    }
  }

 private:
  // Room for exactly `capacity` bytes; false, and nothing changed, if the
  // memory cannot be had.
  bool reallocate(std::size_t capacity);
  void release();
  void trim_mapped();

  std::size_t mapped_size_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  // Where the bytes are: in a block of the heap, in a mapping, or lent by another.
  enum class held_in { heap, mapping, lent };
  held_in held_in_ = held_in::heap;
};

}  // namespace coin_flip
