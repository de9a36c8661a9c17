# The level maps of chapter 2 (levels 7 to 11, whose grunts take two of the first hero's shots):
# each grunt that survives a shot walks on and moves the enemy queue on by a place, and the boss
# still comes. The autopilot's levels 7 and 8: the stage's boss 50211 is placed, a level ends after
# it, and the autopilot never reports being stuck.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
foreach(level 7 8)
  set(writable ${WORK_DIR}/level_map_boss_${level})
  file(REMOVE_RECURSE ${writable})
  run_tower_sim(--autopilot --level ${level} --set unLockMode2=1 --set unLockMode3=1 --frames 12000
                --writable ${writable})
  expect_in_order("level ${level}"
    "\"event\":\"run_start\",\"mode\":1,\"level\":${level},"
    "\"outcome\":\"next_target\","
    "\"event\":\"enemy_placed\",\"target\":\"enemy_50211\","
    "\"event\":\"level_end\",\"mode\":1,\"level\":${level},")
  string(FIND "${output}" "\"do\":\"stuck\"" stuck)
  if(NOT stuck EQUAL -1)
    string(REGEX MATCH "[^|]*\"do\":\"stuck\"[^|]*" line "${output}")
    message(FATAL_ERROR "level ${level}: the autopilot got stuck: ${line}")
  endif()
endforeach()
