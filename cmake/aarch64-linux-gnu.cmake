# Cross-building for Linux on 64-bit ARM, with Debian's cross compilers
# (g++-aarch64-linux-gnu); the tests run under qemu-user.
set(COIN_FLIP_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(COIN_FLIP_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
