# Cross-building for Linux on IBM Z, big-endian, with Debian's cross compilers
# (g++-s390x-linux-gnu); the tests run under qemu-user.
set(COIN_FLIP_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(COIN_FLIP_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
