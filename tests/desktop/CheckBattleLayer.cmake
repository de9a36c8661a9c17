# The battle layer in a stage-mode run of tower_sim, mode 1, level 1: the home hub's start button
# pressed at frame 320 starts play, which runs the layer's "tlGame"; later taps send the hero on and
# fire: a "battle_tap" "fire", the volley's "shot" and the turn the shot closes; the shot splashes
# where it strikes. Every tap reaching the layer says what it did.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/battle_layer)
file(MAKE_DIRECTORY ${dir})
set(steps "{\"frame\": 320, \"action\": \"press\", \"path\": \"HomeDialog/onStart\"}")
foreach(frame RANGE 400 1400 40)
  string(APPEND steps ",\n  {\"frame\": ${frame}, \"action\": \"tap\", \"x\": 360, \"y\": 640}")
endforeach()
file(WRITE ${dir}/taps.json "[${steps}]")
run_tower_sim(--mode 1 --level 1 --frames 1500 --scenario ${dir}/taps.json)

expect_in_order("battle layer run"
    "\"event\":\"timeline\",\"name\":\"tlGame\",\"phase\":\"start\"}"
    "\"event\":\"battle_tap\",\"kind\":\"fire\",\"state\":3,"
    "\"event\":\"shot\","
    "\"event\":\"turn\",")

# The shot splashes where it strikes.
foreach(seen "\"event\":\"splash\",")
  string(FIND "${output}" "${seen}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${seen} missing in: ${output}")
  endif()
endforeach()

# Each tap reaching the layer is one "battle_tap" line of a known kind.
string(REGEX MATCHALL "\"event\":\"battle_tap\",\"kind\":\"[a-z_]+\"" taps "${output}")
foreach(tap ${taps})
  if(NOT tap MATCHES "\"(ignored|continue|balloon_walk|send_on|fire)\"$")
    message(FATAL_ERROR "unknown tap kind in ${tap}")
  endif()
endforeach()
