# Cross-building for Linux on 32-bit ARM, hard float, with Debian's cross compilers
# (g++-arm-linux-gnueabihf); the tests run under qemu-user.
set(COIN_FLIP_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(COIN_FLIP_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
