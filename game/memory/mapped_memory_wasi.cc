// Memory on WASI, which maps nothing: a module's memory is one block that
// only grows at its end. A line's block is taken there, past what the C
// library's heap holds, and grows in place while nothing has been taken
// after it; a block given back is kept for the next, since the module's
// memory never shrinks.
#include <cstdint>
#include <cstring>

#include "game/memory/mapped_memory.h"

namespace coin_flip::mapped_memory {
namespace {

constexpr std::uint64_t wasm_page = std::uint64_t{64} * 1024;
// All that wasm32 can address: a memory this large ends past every pointer.
constexpr std::uint64_t largest_memory = std::uint64_t{1} << 32;

// Counted in 64 bits, since a memory grown to its largest ends at 2^32.
std::uint64_t memory_end() {
  return __builtin_wasm_memory_size(0) * wasm_page;
}

// The block that ends the memory, where the last growth was this file's.
char* last_block = nullptr;
std::uint64_t last_end = 0;

bool is_last(const char* data) {
  return data != nullptr && data == last_block && memory_end() == last_end;
}

// Grows the memory so that `data`, the last block or a new one at the end,
// holds `size` bytes; false where the runtime refuses.
bool grow(char* data, std::size_t size) {
  const std::uint64_t start = reinterpret_cast<std::uintptr_t>(data);
  const std::uint64_t now = memory_end();
  if (start + size > largest_memory) {
    return false;
  }
  if (start + size > now) {
    const auto pages = static_cast<std::size_t>((start + size - now + wasm_page - 1) / wasm_page);
    if (__builtin_wasm_memory_grow(0, pages) == static_cast<std::size_t>(-1)) {
      return false;
    }
  }
  last_block = data;
  last_end = memory_end();
  return true;
}

// The blocks given back, each kept to be taken again. A game holds a few
// blocks at a time.
struct kept_block {
  char* data;
  std::size_t size;
};
kept_block kept[8] = {};

}  // namespace

char* map(std::size_t size) {
  for (kept_block& block : kept) {
    if (block.data != nullptr && (block.size >= size || is_last(block.data))) {
      char* const data = block.data;
      if (block.size < size && !grow(data, size)) {
        return nullptr;
      }
      block = {};
      return data;
    }
  }
  const std::uint64_t end = memory_end();
  if (end >= largest_memory) {
    return nullptr;
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the memory's end, where the block begins
  char* const data = reinterpret_cast<char*>(static_cast<std::uintptr_t>(end));
  return grow(data, size) ? data : nullptr;
}

char* move(char* data, std::size_t size, std::size_t new_size) {
  if (new_size <= size) {
    return data;
  }
  if (is_last(data)) {
    return grow(data, new_size) ? data : nullptr;
  }
  char* const moved = map(new_size);
  if (moved == nullptr) {
    return nullptr;
  }
  std::memcpy(moved, data, size);
  unmap(data, size);
  return moved;
}

void populate(char* /*first*/, std::size_t /*size*/) {}

void unmap(char* data, std::size_t size) {
  for (kept_block& block : kept) {
    if (block.data == nullptr) {
      block = {data, size};
      return;
    }
  }
  // With every place taken, the block is the module's to the end, unused.
}

const bool charges_untouched_room = false;

bool has_room_for(std::size_t size) {
  return size <= largest_memory - memory_end();
}

}  // namespace coin_flip::mapped_memory
