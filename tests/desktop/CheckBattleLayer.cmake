# The battle layer in a stage-mode run of tower_sim, mode 1, level 1: the home hub's start button
# pressed at frame 320 starts play, which runs the layer's "tlGame"; later taps send the hero on and
# fire: a "battle_tap" "fire", the volley's "shot", its hit on the enemy with the score pop-up and
# the body-hit splash, and the turn the shot closes. Every tap reaching the layer says what it did.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/battle_layer)
file(MAKE_DIRECTORY ${dir})
set(steps "{\"frame\": 320, \"action\": \"press\", \"path\": \"HomeDialog/onStart\"}")
# The hero aims from frame 486; the swing lines the gun up with the first enemy from frame 536 to
# 580, so the tap of frame 556 is the first it fires on, and the shot hits.
foreach(frame 400 440 480 556)
  string(APPEND steps ",
  {\"frame\": ${frame}, \"action\": \"tap\", \"x\": 360, \"y\": 640}")
endforeach()
foreach(frame RANGE 600 1400 40)
  string(APPEND steps ",\n  {\"frame\": ${frame}, \"action\": \"tap\", \"x\": 360, \"y\": 640}")
endforeach()
file(WRITE ${dir}/taps.json "[${steps}]")
run_tower_sim(--mode 1 --level 1 --frames 1500 --scenario ${dir}/taps.json)

expect_in_order("battle layer run"
    "\"event\":\"timeline\",\"name\":\"tlGame\",\"phase\":\"start\"}"
    "\"event\":\"battle_tap\",\"kind\":\"fire\",\"state\":3,"
    "\"event\":\"shot\","
    "\"event\":\"bullet_hit\",\"target\":\"enemy_"
    "\"event\":\"popup\",\"kind\":\"score\",\"value\":1}"
    "\"event\":\"splash\",\"kind\":2,"
    "\"event\":\"enemy_hit\","
    "\"event\":\"turn\",")

# A splash line names its kind, point, direction and pieces.
string(REGEX MATCH "\"event\":\"splash\",\"kind\":2,\"point\":\\[[-0-9.]+,[-0-9.]+\\],\"direction\":-?1,\"pieces\":8}" splash "${output}")
if(splash STREQUAL "")
  message(FATAL_ERROR "no body-hit splash of 8 pieces in: ${output}")
endif()

# Each tap reaching the layer is one "battle_tap" line of a known kind.
string(REGEX MATCHALL "\"event\":\"battle_tap\",\"kind\":\"[a-z_]+\"" taps "${output}")
foreach(tap ${taps})
  if(NOT tap MATCHES "\"(ignored|continue|balloon_walk|send_on|fire)\"$")
    message(FATAL_ERROR "unknown tap kind in ${tap}")
  endif()
endforeach()
