# Makes the script that `template` (a file beside this one, named script.in)
# becomes, with the caller's variables filled in, the build's emulator: the
# program that runs what the build makes, its tests among them.
function(coin_flip_use_emulator template)
  get_filename_component(script ${template} NAME_WLE)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${template} ${PROJECT_BINARY_DIR}/${script}
                 @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/${script} PARENT_SCOPE)
endfunction()
