// Whether the C library where this runs converts a set of single bytes to
// UTF-8, as the game asks it to: status 0 if it does, 1 if it has no such
// converter (cmake/linux_cross.cmake).
#include <iconv.h>

int main() {
  const iconv_t converter = iconv_open("UTF-8", "ISO-8859-1");
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    return 1;
  }
  iconv_close(converter);
  return 0;
}
