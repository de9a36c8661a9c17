# The scenario's enemy step: a call is answered by an "enemy_call" line naming the current enemy
# (null without one), and a call tower_sim does not know stops it before the game starts.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/enemy_calls)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/calls.json "[{\"frame\": 10, \"action\": \"enemy\", \"call\": \"noticeMove\"}]")
execute_process(COMMAND ${TOWER_SIM} --frames 20 --scenario ${dir}/calls.json
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tower_sim with an enemy step exited with ${result}: ${errors}")
endif()
string(FIND "${output}" "{\"frame\":10,\"event\":\"enemy_call\",\"call\":\"noticeMove\",\"target\":null}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no enemy_call answer before the battle stands in: ${output}")
endif()

file(WRITE ${dir}/bad.json "[{\"frame\": 10, \"action\": \"enemy\", \"call\": \"fly\"}]")
execute_process(COMMAND ${TOWER_SIM} --frames 20 --scenario ${dir}/bad.json
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
string(FIND "${errors}" "unknown enemy call \"fly\"" at)
if(NOT result EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "an unknown enemy call gave ${result}: ${errors}")
endif()
