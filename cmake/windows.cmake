# Windows: the C++ and GCC runtimes linked in, so that the game is one .exe
# that needs no DLL beyond the system's; and, when cross-building, the tests
# run under Wine.
target_compile_definitions(coin_flip_settings INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX)
if(MINGW)
  # No link time in the executable, so that builds repeat.
  target_link_options(coin_flip_settings INTERFACE -static -Wl,--no-insert-timestamp)
endif()

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(WINE_PROGRAM wine)
  find_program(WINESERVER_PROGRAM wineserver)
  if(WINE_PROGRAM AND WINESERVER_PROGRAM)
    set(wine ${WINE_PROGRAM})
    set(wineserver ${WINESERVER_PROGRAM})
    set(wine_prefix ${PROJECT_BINARY_DIR}/wine-prefix)
    coin_flip_use_emulator(wine_run.in)
  else()
    message(STATUS "Wine not found: the Windows tests cannot run here")
  endif()
endif()
