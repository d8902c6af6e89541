# Run by cpack once the ZIP's files are staged, before it packs them: each
# takes the time that reproducible.cmake chose, so that builds repeat.
find_program(TOUCH_PROGRAM touch)
if(TOUCH_PROGRAM AND DEFINED ENV{SOURCE_DATE_EPOCH})
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  execute_process(COMMAND ${TOUCH_PROGRAM} -h -d @$ENV{SOURCE_DATE_EPOCH} ${staged}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
