// Bytes that end just before a page that may not be read: a search that
// looked further would fault.
#pragma once

#include <cstddef>
#include <string_view>

namespace coin_flip::testing {

class guarded_bytes {
 public:
  explicit guarded_bytes(std::string_view bytes);
  ~guarded_bytes();
  guarded_bytes(const guarded_bytes&) = delete;
  guarded_bytes& operator=(const guarded_bytes&) = delete;

  const char* first() const {
    return first_;
  }
  const char* guard() const {
    return guard_;
  }

 private:
  std::size_t size_ = 0;  // whole pages, the last of them the guard
  char* memory_ = nullptr;
  char* guard_ = nullptr;
  char* first_ = nullptr;
};

}  // namespace coin_flip::testing
