# The autopilot plays ten minutes of game mode ${MODE} on its own (tower_sim --autopilot): the run
# starts, it fires, a shot kills, a level of the mode ends, and it never reports being stuck. A saw
# run (mode 2) ends only with the hero's death, and the autopilot fires only on sure hits: there it
# climbs on instead, killing at least 20 enemies with the saw chasing it.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
run_tower_sim(--autopilot --mode ${MODE} --frames 36000)

string(REGEX MATCH "\"event\":\"summary\"[^}]*" summary "${output}")
# The stream is long: a failure shows the summary and the autopilot's lines, not all of it.
string(REGEX MATCHALL "[^;]*\"event\":\"autopilot\",\"do\":\"(stuck|screen)\"[^;]*" screens "${lines}")
set(steps "\"event\":\"run_start\",\"mode\":${MODE},"
          "\"event\":\"autopilot\",\"do\":\"fire\","
          "\"event\":\"shot\","
          "\"event\":\"kill\",")
if(MODE EQUAL 2)
  list(APPEND steps "\"event\":\"saw\",\"action\":\"chase\",")
else()
  list(APPEND steps "\"event\":\"level_end\",\"mode\":${MODE},")
endif()
foreach(step IN LISTS steps)
  string(FIND "${output}" "${step}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "mode ${MODE}: no ${step} line; ${summary}; ${screens}")
  endif()
endforeach()
if(MODE EQUAL 2)
  string(JSON kills GET "{${summary}}" kills)
  if(kills LESS 20)
    message(FATAL_ERROR "mode 2: ${kills} kills, not a climb; ${summary}")
  endif()
endif()
# In play order: the start, a kill after it, and a level of the mode ending after that kill.
set(rest "${output}")
foreach(step "\"event\":\"run_start\",\"mode\":${MODE}," "\"event\":\"kill\",")
  string(FIND "${rest}" "${step}" at)
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
string(FIND "${rest}" "\"event\":\"level_end\",\"mode\":${MODE}," end)
if(end EQUAL -1 AND NOT MODE EQUAL 2)
  message(FATAL_ERROR "mode ${MODE}: no level of the mode ends after the first kill; ${summary}")
endif()

string(FIND "${output}" "\"do\":\"stuck\"" stuck)
if(NOT stuck EQUAL -1)
  message(FATAL_ERROR "mode ${MODE}: the autopilot got stuck: ${screens}")
endif()
if(NOT summary MATCHES "\"stuck\":0")
  message(FATAL_ERROR "mode ${MODE}: the summary counts stuck lines: ${summary}")
endif()
