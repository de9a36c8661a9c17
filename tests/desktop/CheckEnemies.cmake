# The enemies in tower_sim: in modes 1 to 3 the set-up places the first enemy on frame 300 and no
# enemy of the queue is left unmade; in mode 1 an enemy sent in and ordered to shoot enters, fires
# its volley and hits the hero. The scenario's enemy step is answered by an "enemy_call" line
# naming the current enemy (null without one); a call tower_sim does not know stops it before the
# game starts.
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

foreach(mode 1 2 3)
  execute_process(COMMAND ${TOWER_SIM} --mode ${mode} --level 1 --frames 600
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "tower_sim --mode ${mode} exited with ${result}: ${errors}")
  endif()
  string(REGEX MATCH "{\"frame\":300,\"event\":\"enemy_placed\",\"target\":\"enemy_[0-9]+\"" placed "${output}")
  if(placed STREQUAL "")
    message(FATAL_ERROR "mode ${mode}: no enemy placed on frame 300 in: ${output}")
  endif()
  foreach(fault "no class registered under enemy_" "cannot be made: its queue entry is dropped")
    string(FIND "${errors}" "${fault}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "mode ${mode}: \"${fault}\" in: ${errors}")
    endif()
  endforeach()
endforeach()

file(WRITE ${dir}/exchange.json "[{\"frame\": 310, \"action\": \"enemy\", \"call\": \"startMove\"},
  {\"frame\": 400, \"action\": \"enemy\", \"call\": \"noticeAttack\"}]")
# Level 2: its first enemy stands close enough to the hero for the shot to land. The aim fires once
# the gun is within 2 degrees of the hero and the volley spreads by a degree, so from level 1's
# first enemy, some 800 units off, the shot passes a hand's width beside the hero.
execute_process(COMMAND ${TOWER_SIM} --mode 1 --level 2 --frames 900 --scenario ${dir}/exchange.json
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tower_sim with the exchange exited with ${result}: ${errors}")
endif()
set(last -1)
foreach(step "\"event\":\"enemy_entered\"" "\"event\":\"enemy_shot\"" "\"event\":\"shot\""
        "\"event\":\"bullet_hit\",\"target\":\"role_")
  string(FIND "${output}" "${step}" at)
  if(at EQUAL -1 OR at LESS last)
    message(FATAL_ERROR "the exchange lacks ${step} after the step before it in: ${output}")
  endif()
  set(last ${at})
endforeach()
