# A level above the stage table plays the wrapped stage: level 300 stage 252 (241 + (300 - 289)
# mod 48), built, and the autopilot's run starts on it in stage mode. The mode notices are
# switched off (they would take the run into another mode) and so are the first gift screens.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
run_tower_sim(--autopilot --level 300 --set unLockMode2=1 --set unLockMode3=1 --frames 1200)
expect_in_order("level 300"
  "\"event\":\"battle_init\",\"mode\":1,\"level\":300,\"stage\":252,\"built\":true,\"hero\":true,"
  "\"event\":\"run_start\",\"mode\":1,\"level\":300,"
  "\"event\":\"kill\",")
