# A Linux build for another machine: its tests run under qemu-user, with the
# target's C library from its cross sysroot.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND COIN_FLIP_QEMU)
  find_program(QEMU_PROGRAM ${COIN_FLIP_QEMU})
  if(QEMU_PROGRAM)
    set(qemu ${QEMU_PROGRAM})
    list(GET CMAKE_FIND_ROOT_PATH 0 sysroot)
    if(EXISTS ${sysroot}/lib/gconv)
      set(no_gconv 0)
    else()
      set(no_gconv 1)  # iconv there converts only what glibc has built in
    endif()
    set(COIN_FLIP_NO_GCONV ${no_gconv})
    coin_flip_use_emulator(qemu_run.in)
  else()
    message(STATUS "${COIN_FLIP_QEMU} not found: this machine's tests cannot run here")
  endif()
endif()
