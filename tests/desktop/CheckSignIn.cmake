# Three runs of tower_sim at level 2 on one writable folder, each against a loopback game server
# that tells the time (sim_time_server), with the gold gift and the festival welcome seen and the
# festival reward's stamp ahead of every day played. Day D: the daily calendar opens and
# "onClaim" takes day 1. Day D + 1: away a day, the offline reward offers three hours' gold,
# "onClaim" takes it and hands over to the calendar, whose "onOk" takes day 2's hero (granted, so
# "lastGetRole" is written). A third run later that day: neither opens.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
unset(ENV{TOWER_QUIET_LOG})
set(REAL_TOWER_SIM ${TOWER_SIM})
set(writable ${CMAKE_CURRENT_BINARY_DIR}/signin_writable)
file(REMOVE_RECURSE ${writable})
file(MAKE_DIRECTORY ${writable})
set(common --server @SERVER@ --writable ${writable} --level 2 --frames 600 --set SignInFirst2=1
           --set SignInFirst3=1 "--set" "duanwu=2030/1/1 0:0:0")

set(TOWER_SIM ${TIME_SERVER} 1546387200 ${REAL_TOWER_SIM})
run_tower_sim(${common} --scenario ${here}/signin_day1_scenario.json)
expect_in_order("day D"
                "\"event\":\"net_time\",\"seconds\":1546387200"
                "\"event\":\"screen_added\",\"name\":\"DailyDialog\""
                "\"event\":\"setting\",\"key\":\"dailyCount\",\"value\":\"1\""
                "\"path\":\"DailyDialog/onClaim\",\"x\"")
string(FIND "${output}" "\"name\":\"Time_RewardDialog\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "day D: the first run offered an offline reward: ${output}")
endif()

set(TOWER_SIM ${TIME_SERVER} 1546473600 ${REAL_TOWER_SIM})
run_tower_sim(${common} --scenario ${here}/signin_day2_scenario.json)
expect_in_order("day D + 1"
                "\"event\":\"offline_offer\",\"elapsed\":10800,\"heroes\":1,\"gold\":118"
                "\"event\":\"screen_added\",\"name\":\"Time_RewardDialog\""
                "\"event\":\"screen_added\",\"name\":\"DailyDialog\""
                "\"path\":\"Time_RewardDialog/onClaim\",\"x\""
                "\"event\":\"setting\",\"key\":\"dailyCount\",\"value\":\"2\""
                "\"path\":\"DailyDialog/onOk\",\"x\"")
expect_in_order("day D + 1: day 2's hero"
                "\"path\":\"Time_RewardDialog/onClaim\",\"x\""
                "\"event\":\"setting\",\"key\":\"lastGetRole\",\"value\":\"10505\""
                "\"path\":\"DailyDialog/onOk\",\"x\"")

set(TOWER_SIM ${TIME_SERVER} 1546473700 ${REAL_TOWER_SIM})
run_tower_sim(${common} --scenario ${here}/signin_day2_scenario.json)
foreach(screen "Time_RewardDialog" "DailyDialog")
  string(FIND "${output}" "\"event\":\"screen_added\",\"name\":\"${screen}\"" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the third run opened ${screen}: ${output}")
  endif()
endforeach()
expect_in_order("the third run" "\"event\":\"net_time\",\"seconds\":1546473700")
