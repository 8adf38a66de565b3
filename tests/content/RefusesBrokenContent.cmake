# A program pointed at content that breaks a rule refuses to start: the report names the
# file, the entry and the member on stderr, and the exit status is 1, before a command is
# read or a game played.
#   cmake -DPROGRAM=... -DARGS=... -DCONTENT=<shipped folder> -DWORK=<scratch folder> -P RefusesBrokenContent.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${CONTENT}/" DESTINATION "${WORK}")
file(READ "${WORK}/items.json" items)
string(JSON items REMOVE "${items}" foods 2 minutes)
file(WRITE "${WORK}/items.json" "${items}")

separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env HEATWAVE_CONTENT=${WORK} "${PROGRAM}" ${args}
                INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} exited with ${status}, not 1\nstdout: ${out}\nstderr: ${err}")
endif()
string(FIND "${err}" "items.json: foods[2] \"Cola\": member \"minutes\" is missing" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the report does not name the member:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "it answered before refusing:\n${out}")
endif()
