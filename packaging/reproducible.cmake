# Read by cpack before it builds a package. Every timestamp in the package is
# SOURCE_DATE_EPOCH where the caller sets it, and otherwise the time of the
# last commit (or a fixed time outside git), so that two builds of one commit
# give the same bytes wherever and whenever they run.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C "${CPACK_COIN_FLIP_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed
    ERROR_QUIET)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 1797292800)  # 2026-12-15 00:00:00 UTC, the date of the first release
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
