// Memory mapped from the system for long lines, in huge pages where offered.
#pragma once

#include <cstddef>
#include <limits>

namespace coin_flip::mapped_memory {

// Sizes are whole huge pages, so that a mapping can start on one.
constexpr std::size_t huge_page_size = std::size_t{2} << 20;

// The largest size that can be rounded up to whole huge pages.
constexpr std::size_t largest_size =
    std::numeric_limits<std::size_t>::max() / huge_page_size * huge_page_size;

// `size`, at most largest_size, in whole huge pages.
constexpr std::size_t rounded_up(std::size_t size) {
  return (size + huge_page_size - 1) / huge_page_size * huge_page_size;
}

// A fresh mapping of `size` bytes, untouched: each page costs nothing until
// first written, and where the system offers huge pages, each costs one fault
// for 2 MiB. Nothing if the memory cannot be had.
char* map(std::size_t size);

// The mapping `data` of `size` bytes, grown or shrunk to `new_size` by moving
// its pages, not copying its bytes, or by copying them a step at a time while
// giving the copied ones back; never are old and new held at once. It may
// move. Nothing, and `data` unchanged, if the memory cannot be had or the
// system can do neither.
char* move(char* data, std::size_t size, std::size_t new_size);

// Makes the pages of [first, first + size) in a mapping ready to be written,
// in one call rather than one fault each, where the system can.
void populate(char* first, std::size_t size);

void unmap(char* data, std::size_t size);

// Whether the system charges a mapping's room against what it can promise,
// touched or not (Windows's commit charge), where Linux charges only the
// pages written.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers): a declaration; each platform's is constant
extern const bool charges_untouched_room;

// Whether `size` bytes of address space could be had now. The C library may
// fail to load a locale or a converter for want of memory and say only that
// it was not found: where not even `room_to_load` is to be had, memory was
// the cause.
bool has_room_for(std::size_t size);
constexpr std::size_t room_to_load = std::size_t{8} << 20;  // more than any takes

}  // namespace coin_flip::mapped_memory
