# A lost stage-mode run in tower_sim closes on the run-end screen: an enemy sent in and ordered to
# shoot kills the hero, "Settlement_3Dialog" opens, and its "onRestart" pressed by name starts the
# run again in the same scene: "run_flow" setReStart true, then initWithNextCrossMap false and a
# new "battle_init" of the same level, without a new home screen.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/run_end)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/steps.json "[{\"frame\": 310, \"action\": \"enemy\", \"call\": \"startMove\"},
  {\"frame\": 400, \"action\": \"enemy\", \"call\": \"noticeAttack\"},
  {\"frame\": 600, \"action\": \"press\", \"path\": \"Settlement_3Dialog/onRestart\"}]")
# The first gold gift and the festival screen already seen: nothing lies over the card.
run_tower_sim(--mode 1 --level 2 --frames 660 --set SignInFirst2=1 --set SignInFirst3=1 --scenario ${dir}/steps.json)

expect_in_order("run end"
    "\"event\":\"battle_init\",\"mode\":1,\"level\":2,"
    "\"event\":\"level_end\",\"mode\":1,\"level\":2,\"result\":\"dead\","
    "\"event\":\"screen_added\",\"name\":\"Settlement_3Dialog\","
    "\"frame\":600,\"event\":\"screen_removed\",\"name\":\"Settlement_3Dialog\""
    "\"event\":\"run_flow\",\"call\":\"setReStart\",\"arg\":true}"
    "\"event\":\"run_flow\",\"call\":\"initWithNextCrossMap\",\"arg\":false}"
    "\"event\":\"battle_init\",\"mode\":1,\"level\":2,"
    "\"event\":\"input\",\"action\":\"press\",\"path\":\"Settlement_3Dialog/onRestart\",")

string(REGEX MATCHALL "\"event\":\"screen_added\",\"name\":\"HomeDialog\"" homes "${output}")
list(LENGTH homes homeCount)
if(NOT homeCount EQUAL 1)
  message(FATAL_ERROR "the restart brought the home screen back (${homeCount} home screens): ${output}")
endif()
