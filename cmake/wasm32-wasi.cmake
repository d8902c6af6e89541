# WebAssembly for WASI, built by clang with Debian's wasi-libc and LLVM's
# libc++ for wasm32 (wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
# libclang-rt-14-dev-wasm32 lld-14), its programs run under Node.js by
# tools/wasi_run.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian's clang searches this machine's /usr/include after the sysroot's,
# and finds its headers where WASI's lack one: a root of its own, of links
# to the WASI headers and libraries alone, keeps them apart.
set(wasi_sysroot ${CMAKE_CURRENT_LIST_DIR}/../build/wasi-sysroot)
if(NOT IS_DIRECTORY ${wasi_sysroot}/lib)
  file(MAKE_DIRECTORY ${wasi_sysroot}/lib)
  file(CREATE_LINK /usr/include/wasm32-wasi ${wasi_sysroot}/include SYMBOLIC)
  file(CREATE_LINK /usr/lib/wasm32-wasi ${wasi_sysroot}/lib/wasm32-wasi SYMBOLIC)
endif()
set(CMAKE_SYSROOT ${wasi_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# WebAssembly's 128-bit vectors, which Node.js and the browsers of the last
# years run, for the loops the compiler can do sixteen bytes at a time.
# The game's libraries are optimized as one module at its link (-flto, in
# full: the thin kind CMake would choose inlines less): the console's and the
# text's small functions, called for every line, go into the game's loop, as
# they cannot across libraries. Under Node.js that takes a third off each flip.
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -flto")
set(CMAKE_C_FLAGS_INIT "-msimd128")  # the benchmark's yardsticks in C
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
# The module without the debug sections of Debian's libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto -Wl,--strip-debug")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wasi_run)
