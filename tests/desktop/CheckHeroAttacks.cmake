# The hero's special attacks and its death in tower_sim. With the steps of the hero scenario,
# hero 10701 (special volleys) fires one of its rows 21037 to 21039 and hero 10605 a superman beam
# ("hero_beam"). An enemy sent in and ordered to shoot kills the hero in stage mode: the fallback
# kill of the enemy's shot comes first, so "hero_hit" (died, damage 0), "hero_death" (no hit
# description) and the run-end screen follow in that order on one frame, and the bullet that
# arrives after it is ignored.
get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
include(${here}/RunTowerSim.cmake)

run_tower_sim(--hero 10701 --mode 1 --level 1 --frames 700 --scenario ${here}/hero_scenario.json)
set(fired "")
foreach(line IN LISTS lines)
  string(JSON event GET "${line}" event)
  if(event STREQUAL "shot")
    string(JSON volley GET "${line}" volley)
    list(APPEND fired ${volley})
  endif()
endforeach()
list(LENGTH fired count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "hero 10701's shot fired the volleys \"${fired}\": ${output}")
endif()
if(fired LESS 21037 OR fired GREATER 21039)
  message(FATAL_ERROR "hero 10701's special volley ${fired} is not one of 21037 to 21039")
endif()

run_tower_sim(--hero 10605 --mode 1 --level 1 --frames 700 --scenario ${here}/hero_scenario.json)
string(REGEX MATCH "\"event\":\"hero_beam\",\"kind\":\"superman\",\"hits\":\\[[^]]*\\],\"wall\":(true|false),\"point\":\\[" beam "${output}")
if(beam STREQUAL "")
  message(FATAL_ERROR "hero 10605's shot gave no superman hero_beam line: ${output}")
endif()
string(FIND "${output}" "\"event\":\"shot\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the superman beam fired a volley: ${output}")
endif()

set(dir ${CMAKE_CURRENT_BINARY_DIR}/hero_attacks)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/exchange.json "[{\"frame\": 310, \"action\": \"enemy\", \"call\": \"startMove\"},
  {\"frame\": 400, \"action\": \"enemy\", \"call\": \"noticeAttack\"}]")
run_tower_sim(--mode 1 --level 2 --frames 900 --scenario ${dir}/exchange.json)
expect_death_without_hit("the enemy's fallback kill")
# The bullet that arrives after the fallback kill finds the hero dead.
string(REGEX MATCHALL "\"event\":\"hero_hit\",[^}]*\"outcome\":\"[a-z]+\"" hits "${output}")
list(LENGTH hits hitCount)
if(hitCount LESS 2)
  message(FATAL_ERROR "no hit after the fallback kill: ${output}")
endif()
list(GET hits 1 second)
if(NOT second MATCHES "\"outcome\":\"ignored\"$")
  message(FATAL_ERROR "a hit on the dead hero was not ignored: ${second}")
endif()
