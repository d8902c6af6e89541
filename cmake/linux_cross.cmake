# A Linux build for another machine: its tests run under qemu-user on that
# machine's own C and C++ runtimes, with the C library's converters; and what
# the game reads itself (UTF-16, UTF-8's mark) runs once more on the cross
# compiler's runtimes, with none. Each is a root of its own for qemu's -L,
# made by tools/fetch_runtimes, that holds every file its loader, locales and
# converters look for: qemu hands the guest this machine's file of a name
# the root lacks, and no file of this machine's may stand in for the guest's.
set(COIN_FLIP_RUNTIMES ${PROJECT_SOURCE_DIR}/build/runtimes CACHE PATH
    "The other machines' runtimes, as tools/fetch_runtimes makes them")

# Sets `result` to whether the C library in `root` converts a set of single
# bytes, as `probe` (cmake/converts_single_bytes.cc) finds it run there.
function(coin_flip_root_converts probe root result)
  execute_process(COMMAND ${QEMU_PROGRAM} -L ${root} ${probe} RESULT_VARIABLE status)
  if(status EQUAL 0)
    set(${result} 1 PARENT_SCOPE)
  elseif(status EQUAL 1)
    set(${result} 0 PARENT_SCOPE)
  else()
    message(FATAL_ERROR "qemu runs no program on the runtimes in ${root}: ${status}")
  endif()
endfunction()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND COIN_FLIP_QEMU)
  find_program(QEMU_PROGRAM ${COIN_FLIP_QEMU})
  set(own_root ${COIN_FLIP_RUNTIMES}/own/${COIN_FLIP_TRIPLET})
  set(root_without_converters ${COIN_FLIP_RUNTIMES}/without-converters/${COIN_FLIP_TRIPLET})
  if(NOT QEMU_PROGRAM)
    message(STATUS "${COIN_FLIP_QEMU} not found: this machine's tests cannot run here")
  elseif(NOT IS_DIRECTORY ${own_root} OR NOT IS_DIRECTORY ${root_without_converters})
    message(FATAL_ERROR "The runtimes of ${COIN_FLIP_TRIPLET} are not in ${COIN_FLIP_RUNTIMES}: "
                        "tools/fetch_runtimes makes them")
  else()
    set(probe ${PROJECT_BINARY_DIR}/converts_single_bytes)
    try_compile(probe_built ${PROJECT_BINARY_DIR}/converts_single_bytes_build
                SOURCES ${CMAKE_CURRENT_LIST_DIR}/converts_single_bytes.cc COPY_FILE ${probe})
    if(NOT probe_built)
      message(FATAL_ERROR "The probe of the C library's converters does not build")
    endif()
    coin_flip_root_converts(${probe} ${own_root} converts)
    if(NOT converts)
      message(FATAL_ERROR "The C library in ${own_root} converts no set of single bytes")
    endif()
    coin_flip_root_converts(${probe} ${root_without_converters} converts)
    if(converts)
      message(FATAL_ERROR "The C library in ${root_without_converters} converts a set of single "
                          "bytes: the tests there could not show that UTF-16 needs no converter")
    endif()
    set(qemu ${QEMU_PROGRAM})
    set(sysroot ${own_root})
    coin_flip_use_emulator(qemu_run.in)
    set(sysroot ${root_without_converters})
    coin_flip_make_script(qemu_run.in qemu_run_without_converters
                          COIN_FLIP_EMULATOR_WITHOUT_CONVERTERS)
  endif()
endif()
