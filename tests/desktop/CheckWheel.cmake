# The lucky wheel in tower_sim, from a lost stage-mode run: the run-end screen's wheel button
# pressed by name with the video watched opens "Turntable_1Dialog"; its spin prints the "draw"
# lines of the outcome, the gold-biased re-draw (level 2) and the stop offset, and settles about
# 172 frames later with the prize and the follow-up; declining the follow-up goes on to the next
# level ("run_flow" initWithNextCrossMap false) and takes the wheel off by its tag 1002.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/wheel)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/steps.json "[{\"frame\": 310, \"action\": \"enemy\", \"call\": \"startMove\"},
  {\"frame\": 400, \"action\": \"enemy\", \"call\": \"noticeAttack\"},
  {\"frame\": 600, \"action\": \"press\", \"path\": \"Settlement_3Dialog/onReward\"},
  {\"frame\": 700, \"action\": \"press\", \"path\": \"Turntable_1Dialog/onReward\"},
  {\"frame\": 1000, \"action\": \"press\", \"path\": \"Turntable_2Dialog/onNothanks\"}]")
run_tower_sim(--mode 1 --level 2 --frames 1100 --set SignInFirst2=1 --set SignInFirst3=1
              --host ${CMAKE_CURRENT_LIST_DIR}/sim_host.json --scenario ${dir}/steps.json)

expect_in_order("wheel"
    "\"event\":\"screen_added\",\"name\":\"Settlement_3Dialog\","
    "\"event\":\"host_call\",\"method\":\"showAD\",\"signature\":\"(ILjava/lang/String|)V\",\"args\":[4,\"SettlementOnTurn\"]"
    "\"event\":\"screen_added\",\"name\":\"Turntable_1Dialog\","
    "\"frame\":700,\"event\":\"draw\",\"screen\":\"Turntable_1Dialog\",\"what\":\"wheelOutcome\","
    "\"frame\":700,\"event\":\"draw\",\"screen\":\"Turntable_1Dialog\",\"what\":\"wheelRedraw\","
    "\"frame\":700,\"event\":\"draw\",\"screen\":\"Turntable_1Dialog\",\"what\":\"wheelStop\","
    "\"event\":\"screen_added\",\"name\":\"GetDialog\","
    "\"event\":\"screen_added\",\"name\":\"Turntable_2Dialog\","
    "\"frame\":1000,\"event\":\"input\",\"action\":\"press\",\"path\":\"Turntable_2Dialog/onNothanks\","
    "\"event\":\"run_flow\",\"call\":\"initWithNextCrossMap\",\"arg\":false}"
    "\"event\":\"screen_removed\",\"name\":\"Turntable_1Dialog\""
    "\"event\":\"screen_removed\",\"name\":\"Turntable_2Dialog\"")

# The spin's first frame is the tap's; it stops on its frame 172.
string(REGEX MATCH "\"frame\":([0-9]+),\"event\":\"screen_added\",\"name\":\"GetDialog\"" prize "${output}")
set(prizeFrame ${CMAKE_MATCH_1})
math(EXPR spinFrames "${prizeFrame} - 700 + 1")
if(NOT spinFrames EQUAL 172)
  message(FATAL_ERROR "the wheel settled on spin frame ${spinFrames}, not 172")
endif()
string(REGEX MATCHALL "\"event\":\"screen_added\",\"name\":\"Turntable_2Dialog\"" followUps "${output}")
list(LENGTH followUps followUpCount)
if(NOT followUpCount EQUAL 1)
  message(FATAL_ERROR "the follow-up opened ${followUpCount} times")
endif()
