# WASI, the WebAssembly System Interface, as a platform CMake does not know:
# programs are modules, run by a runtime (tools/wasi_run under Node.js).
set(CMAKE_EXECUTABLE_SUFFIX ".wasm")
set(CMAKE_STATIC_LIBRARY_PREFIX "lib")
set(CMAKE_STATIC_LIBRARY_SUFFIX ".a")
set(UNIX 1)
