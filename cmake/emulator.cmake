# Makes the script that `template` (a file beside this one, named script.in)
# becomes, with the caller's variables filled in, as `name` in the build's
# folder; its path in `result`.
function(coin_flip_make_script template name result)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${template} ${PROJECT_BINARY_DIR}/${name}
                 @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(${result} ${PROJECT_BINARY_DIR}/${name} PARENT_SCOPE)
endfunction()

# Makes that script, named as `template` without its .in, the build's
# emulator: the program that runs what the build makes, its tests among them.
function(coin_flip_use_emulator template)
  get_filename_component(script ${template} NAME_WLE)
  coin_flip_make_script(${template} ${script} emulator)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} PARENT_SCOPE)
endfunction()
