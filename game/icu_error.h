// What an ICU call's failure means to the game.
#pragma once

#include <unicode/utypes.h>

#include <new>
#include <stdexcept>
#include <string>

namespace coin_flip {

// ICU reports in error codes; the game's one way out for the unexpected is
// an exception, caught once at the top. Running out of memory is bad_alloc,
// as it is everywhere else.
inline void throw_if_failed(UErrorCode error) {
  if (error == U_MEMORY_ALLOCATION_ERROR) {
    throw std::bad_alloc();
  }
  if (static_cast<bool>(U_FAILURE(error))) {
    throw std::runtime_error(std::string("ICU failed: ") + u_errorName(error));
  }
}

}  // namespace coin_flip
