# A Linux build for another machine: its tests run under qemu-user, on the
# target's own C and C++ runtimes where Debian's multiarch packages put them
# (libc6:<arch> libstdc++6:<arch>), with the C library's converters; else on
# the cross sysroot's C library, which has none. One C library a run: the
# two must never be loaded side by side.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND COIN_FLIP_QEMU)
  find_program(QEMU_PROGRAM ${COIN_FLIP_QEMU})
  if(QEMU_PROGRAM)
    set(qemu ${QEMU_PROGRAM})
    set(runtime /usr/lib/${COIN_FLIP_TRIPLET})
    if(EXISTS ${runtime}/gconv AND EXISTS ${runtime}/libstdc++.so.6)
      set(sysroot /)
      set(no_gconv 0)
    else()
      list(GET CMAKE_FIND_ROOT_PATH 0 sysroot)
      set(no_gconv 1)  # iconv there converts only what glibc has built in
      message(STATUS "The target's own runtime is not installed: its tests run on the cross "
                     "C library, which has no converters (Debian: libc6:<arch> libstdc++6:<arch>)")
    endif()
    set(COIN_FLIP_NO_GCONV ${no_gconv})
    coin_flip_use_emulator(qemu_run.in)
    # What the game reads itself (UTF-16, UTF-8's mark) needs no converter:
    # where the target's own runtime runs the tests, it is tested once more
    # on the cross C library, which has none, where qemu runs a program on
    # it at all (Debian 12's qemu aborts every one on s390x's).
    if(NOT no_gconv)
      list(GET CMAKE_FIND_ROOT_PATH 0 cross_sysroot)
      set(probe ${PROJECT_BINARY_DIR}/empty_program)
      try_compile(probe_built ${PROJECT_BINARY_DIR}/empty_program_build
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/empty_program.cc
                  COPY_FILE ${probe})
      set(probe_status 1)
      if(probe_built)
        execute_process(COMMAND ${qemu} -L ${cross_sysroot} ${probe}
                        RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(probe_status EQUAL 0)
        set(sysroot ${cross_sysroot})
        set(no_gconv 1)
        coin_flip_make_script(qemu_run.in qemu_run_without_converters
                              COIN_FLIP_EMULATOR_WITHOUT_CONVERTERS)
      else()
        message(STATUS "qemu runs no program on the cross C library here: what the game "
                       "reads itself is tested on the target's own alone")
      endif()
    endif()
  else()
    message(STATUS "${COIN_FLIP_QEMU} not found: this machine's tests cannot run here")
  endif()
endif()
