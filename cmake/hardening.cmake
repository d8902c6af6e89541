# The protections that Debian's dpkg-buildflags give every package (with
# hardening=+all), on the settings target, so that every build of the game
# has them: presets, a distribution's own build, or none. Each flag is asked
# of the compiler first, and left out where it is not taken.
#
# WebAssembly takes none of them: its calls' return addresses and its code
# lie outside the module's memory, where no overrun reaches them, no module
# is relocated, and wasi-libc has neither a canary's runtime nor checked
# functions.
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Position-independent executables, for the loader to place anywhere.
check_pie_supported(LANGUAGES CXX)
set_property(TARGET coin_flip_settings PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)

# A canary in each frame that holds an array or a local whose address is
# taken; probes that step through every page of a large frame; and, on x86-64
# and arm64, the marks that the processor's checks of indirect branches and
# returns look for.
set(hardening_flags -fstack-protector-strong)
# Windows' compilers probe a large frame's pages themselves (___chkstk_ms), and
# MinGW-w64's GCC 12 stops with an internal error on the flag.
if(NOT WIN32)
  list(APPEND hardening_flags -fstack-clash-protection)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  list(APPEND hardening_flags -fcf-protection=full)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  list(APPEND hardening_flags -mbranch-protection=standard)
endif()
foreach(flag IN LISTS hardening_flags)
  string(MAKE_C_IDENTIFIER "COIN_FLIP_TAKES${flag}" taken)
  check_cxx_compiler_flag(${flag} ${taken})
  if(${taken})
    target_compile_options(coin_flip_settings INTERFACE ${flag})
  endif()
endforeach()
# MinGW-w64 keeps the canary's checks, and the checked functions below, in
# GCC's libssp, which the flag links (statically, as everything on Windows).
if(MINGW AND COIN_FLIP_TAKES_fstack_protector_strong)
  target_link_options(coin_flip_settings INTERFACE -fstack-protector-strong)
endif()

# The C library's checked copies of its string and memory functions, where
# optimization lets the compiler know the sizes: level 3, which also checks
# sizes known only as the program runs, where the C library takes it (glibc
# 2.34 and later, with a compiler that can tell those sizes); else level 2.
# A level that the compiler itself set is replaced, not redefined.
check_cxx_source_compiles([[
#include <cstdio>
#if !defined(__GLIBC__) || __GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 34)
#error "no _FORTIFY_SOURCE=3"
#endif
#if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
#error "no _FORTIFY_SOURCE=3"
#endif
int main() { return 0; }]] COIN_FLIP_FORTIFY_3)
if(COIN_FLIP_FORTIFY_3)
  set(fortify_level 3)
else()
  set(fortify_level 2)
endif()
set(optimized $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
target_compile_options(coin_flip_settings INTERFACE
  $<${optimized}:-U_FORTIFY_SOURCE> $<${optimized}:-D_FORTIFY_SOURCE=${fortify_level}>)

# ELF: the relocations made read-only once the loader has done them, and
# every symbol bound at start, so that none is written later.
check_linker_flag(CXX "LINKER:-z,relro,-z,now" COIN_FLIP_LINKS_RELRO_NOW)
if(COIN_FLIP_LINKS_RELRO_NOW)
  target_link_options(coin_flip_settings INTERFACE "LINKER:-z,relro,-z,now")
endif()

# Windows: an image that the loader may place anywhere in the 64-bit space,
# and whose data cannot run. (MinGW-w64's linker sets these already: said
# here so that no change of its defaults drops them; CI checks the .exe.)
if(WIN32)
  check_linker_flag(CXX "LINKER:--dynamicbase,--high-entropy-va,--nxcompat" COIN_FLIP_LINKS_PE_HARDENED)
  if(COIN_FLIP_LINKS_PE_HARDENED)
    target_link_options(coin_flip_settings INTERFACE "LINKER:--dynamicbase,--high-entropy-va,--nxcompat")
  endif()
endif()
