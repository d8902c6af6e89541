// Memory for bytes read and held until their line ends.
#include "game/memory/byte_buffer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "game/memory/failure.h"

namespace coin_flip {

byte_buffer::~byte_buffer() {
  release();
}

void byte_buffer::reserve(std::size_t needed) {
  if (needed <= capacity_ && held_in_ != held_in::lent) {
    return;
  }
  // Growth that would pass the largest size (on a 32-bit machine, from
  // 1 GiB) asks for the largest, which the system refuses.
  const auto times = [&](std::size_t factor) {
    return capacity_ > mapped_memory::largest_size / factor ? mapped_memory::largest_size
                                                            : factor * capacity_;
  };
  const std::array<std::size_t, 3> steps{times(4), times(2), capacity_ + capacity_ / 4};
  // Where room is charged untouched, a mapped block grows by a quarter, so
  // that the charge follows its bytes: it grows where it stands there.
  const std::size_t first_step = is_mapped() && mapped_memory::charges_untouched_room ? 2 : 0;
  for (std::size_t step = first_step; step < steps.size(); ++step) {
    if (steps[step] <= needed) {
      break;
    }
    if (reallocate(steps[step])) {
      return;
    }
  }
  if (!reallocate(needed)) {
    memory_exhausted();
  }
}

void byte_buffer::borrow(char* data, std::size_t size) {
  release();
  data_ = data;
  size_ = capacity_ = size;
  held_in_ = held_in::lent;
}

void byte_buffer::prepare_room(std::size_t count) {
  if (is_mapped()) {
    mapped_memory::populate(data_ + size_, count);
  }
}

void byte_buffer::drop_front(std::size_t count) {
  if (held_in_ == held_in::lent) {
    data_ += count;
    capacity_ -= count;
  } else {
    std::memmove(data_, data_ + count, size_ - count);
  }
  size_ -= count;
}

void byte_buffer::shrink(std::size_t needed) {
  if (is_mapped() && needed < mapped_size_) {
    static_cast<void>(reallocate(needed));
  }
}

void byte_buffer::trim_mapped() {
  const std::size_t kept = mapped_memory::rounded_up(std::max<std::size_t>(size_, 1));
  if (kept < capacity_) {
    if (char* const trimmed = mapped_memory::move(data_, capacity_, kept)) {
      data_ = trimmed;
      capacity_ = kept;
    }
  }
}

bool byte_buffer::reallocate(std::size_t capacity) {
  if (capacity > mapped_memory::largest_size) {
    return false;
  }
  const bool mapped = capacity >= mapped_size_;
  if (mapped) {
    capacity = mapped_memory::rounded_up(capacity);
  }
  if (mapped && is_mapped()) {
    if (char* const moved = mapped_memory::move(data_, capacity_, capacity)) {
      data_ = moved;
      capacity_ = capacity;
      return true;
    }
  }
  // malloc says when it fails; new would end the game at once.
  char* const fresh =
      mapped ? mapped_memory::map(capacity) : static_cast<char*>(std::malloc(capacity));
  if (fresh == nullptr) {
    return false;
  }
  if (size_ > 0) {
    std::memcpy(fresh, data_, size_);
  }
  release();
  data_ = fresh;
  capacity_ = capacity;
  held_in_ = mapped ? held_in::mapping : held_in::heap;
  return true;
}

void byte_buffer::release() {
  switch (held_in_) {
    case held_in::heap:
      std::free(data_);
      break;
    case held_in::mapping:
      mapped_memory::unmap(data_, capacity_);
      break;
    case held_in::lent:
      break;  // the owner's to give back
  }
}

}  // namespace coin_flip
