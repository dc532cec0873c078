# Run as a script by every build: writes the build record that the developers' panels and reports show, with the
# number of commits as the build number and the commit itself. Without the history, as in a bare copy of the sources,
# no record is written, and the panels leave their build lines out.
#   cmake -DSOURCE_DIR=... -DOUTPUT=.../dev_version.json -P build_record.cmake

execute_process(COMMAND git rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE count
                RESULT_VARIABLE countFailed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE commit
                RESULT_VARIABLE commitFailed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(countFailed OR commitFailed OR NOT count MATCHES "^[0-9]+$")
  file(REMOVE ${OUTPUT})
  return()
endif()

set(record "{\"ver\": ${count}, \"commit\": \"${commit}\"}\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} written)
  if(written STREQUAL record)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} ${record})
