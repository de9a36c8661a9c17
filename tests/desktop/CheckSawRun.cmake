# A saw-mode run in tower_sim, mode 2, level 1: the home hub's start button pressed at frame 320
# starts play; the hero reaches its firing point and never fires, so the saw, placed with the level,
# climbs after it ("chase" with a rising elevation), cuts it down once ("hit": "hero_hit" "died" with
# damage 0 and "hero_death" without a hit, on one frame), the level ends ("level_end" "dead") and
# the run-end placeholder opens on that frame; its tap leads home, where the level is built again
# under a new home hub. No obstacle, saw or effect is missing its data.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/saw_run)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/taps.json "[{\"frame\": 320, \"action\": \"press\", \"path\": \"HomeDialog/onStart\"},
  {\"frame\": 760, \"action\": \"tap\", \"x\": 360, \"y\": 640}]")
run_tower_sim(--mode 2 --level 1 --frames 800 --scenario ${dir}/taps.json)

expect_in_order("saw run"
    "\"event\":\"saw\",\"action\":\"placed\","
    "\"event\":\"battle_init\",\"mode\":2,\"level\":1,"
    "\"event\":\"run_start\",\"mode\":2,\"level\":1,\"hero\":10001,\"started\":true}"
    "\"event\":\"saw\",\"action\":\"chase\","
    "\"event\":\"saw\",\"action\":\"hit\","
    "\"event\":\"level_end\",\"mode\":2,\"level\":1,\"result\":\"dead\","
    "\"event\":\"screen_added\",\"name\":\"Settlement_3Dialog\","
    "\"event\":\"screen_removed\",\"name\":\"Settlement_3Dialog\""
    "\"event\":\"screen_added\",\"name\":\"HomeDialog\","
    "\"event\":\"battle_init\",\"mode\":2,\"level\":1,")

# The saw's cut has no hit description: the hero dies at once and the run-end screen opens on the
# same frame.
expect_death_without_hit("the saw's cut")

string(REGEX MATCHALL "\"action\":\"hit\"" hits "${output}")
list(LENGTH hits hitCount)
if(NOT hitCount EQUAL 1)
  message(FATAL_ERROR "the saw hit the hero ${hitCount} times: ${output}")
endif()

# The chase climbs: each reported elevation above the one before.
string(REGEX MATCHALL "\"action\":\"chase\",\"elevation\":[0-9.]+" chases "${output}")
list(LENGTH chases chaseCount)
if(chaseCount LESS 3)
  message(FATAL_ERROR "only ${chaseCount} chase lines: ${output}")
endif()
set(previous -1)
foreach(chase ${chases})
  string(REGEX REPLACE ".*:([0-9]+)(\\.[0-9]*)?$" "\\1" elevation "${chase}")
  if(NOT elevation GREATER previous)
    message(FATAL_ERROR "the saw's elevation ${elevation} does not rise above ${previous}: ${output}")
  endif()
  set(previous ${elevation})
endforeach()

foreach(fault "cannot" "no loaded skeleton data" "not found" "missing" "not loaded")
  string(FIND "${errors}" "${fault}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log holds \"${fault}\": ${errors}")
  endif()
endforeach()
