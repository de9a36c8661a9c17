# Runs tower_sim at level 46 against a loopback game server that tells the time (sim_time_server),
# with the entry pop-ups already seen (mode notices, gold gift, festival screens, the day's
# sign-in), so the hub's production guide comes up: the rooms become available ("unLockClub" 1,
# room 1 opened for free: "open_additional_room" 1). The scenario presses the produce button,
# which adds the rooms screen "AdditionalDialog" with analytics 40029, then the rooms' return,
# which shows the hub again; the rooms log no missing row or skeleton.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
unset(ENV{TOWER_QUIET_LOG})
set(REAL_TOWER_SIM ${TOWER_SIM})
set(TOWER_SIM ${TIME_SERVER} 1546387200 ${REAL_TOWER_SIM})
run_tower_sim(--server @SERVER@ --level 46 --frames 540 --set unLockMode2=1 --set unLockMode3=1
              --set SignInFirst2=1 --set SignInFirst3=1 --set dailyCount=99 "--set" "duanwu=2019/1/2 9:0:0"
              --scenario ${here}/rooms_scenario.json)
expect_in_order("the rooms"
                "\"event\":\"net_time\",\"seconds\":1546387200"
                "\"event\":\"setting\",\"key\":\"unLockClub\",\"value\":\"1\""
                "\"event\":\"notification\",\"name\":\"open_additional_room\",\"payload\":1"
                "\"event\":\"screen_added\",\"name\":\"HomeDialog\""
                "\"event\":\"screen_added\",\"name\":\"AdditionalDialog\",\"z\":10000,\"parent\":\"scene\""
                "\"args\":[40029,\"id,40029,,\"]"
                "\"path\":\"HomeDialog/produceControl\",\"x\""
                "\"name\":\"home_dialog_hide_and_show\",\"payload\":1"
                "\"event\":\"screen_removed\",\"name\":\"AdditionalDialog\"")
foreach(fault "Additional" "Partner" "not loaded" "no loaded skeleton data" "has no animation")
  string(FIND "${errors}" "${fault}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log holds \"${fault}\": ${errors}")
  endif()
endforeach()
