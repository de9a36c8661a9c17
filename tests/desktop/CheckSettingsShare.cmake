# Runs tower_sim with the entry pop-ups already seen (--set) and a host whose share succeeds five
# frames after it is asked. Once the battle is up: the hub's settings button, the music switch
# twice, the settings' close, the hub's share button and the share card's share button. Checks
# that every press found its button, that the music switch stored "SoundMute" 0 then 1 and sent
# analytics 70001 then 70000, that the host was asked to share in the 18th frame after the share
# press (a press runs at the start of its frame, so that is the press's frame + 17: 0.3 s at 60
# frames a second) and that the share's success removed "ShareDialog".
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
run_tower_sim(--frames 480 --set unLockMode2=1 --set SignInFirst2=1 --set SignInFirst3=1
              --scenario ${here}/settings_scenario.json --host ${here}/share_host.json)
set(presses "")
set(pressFrame "")
set(shareFrame "")
foreach(line IN LISTS lines)
  string(JSON event GET "${line}" event)
  if(event STREQUAL "input")
    string(JSON path GET "${line}" path)
    string(JSON fired GET "${line}" fired)
    list(APPEND presses "${path}=${fired}")
    if(path STREQUAL "ShareDialog/onShare")
      string(JSON pressFrame GET "${line}" frame)
    endif()
  elseif(event STREQUAL "host_call")
    string(JSON method GET "${line}" method)
    if(method STREQUAL "share")
      string(JSON shareFrame GET "${line}" frame)
    endif()
  endif()
endforeach()
set(expected "HomeDialog/onSet=ON;SettingsDialog/onMusic=ON;SettingsDialog/onMusic=ON;SettingsDialog/onClose=ON")
string(APPEND expected ";HomeDialog/onShare=ON;ShareDialog/onShare=ON")
if(NOT presses STREQUAL expected)
  message(FATAL_ERROR "press lines: ${presses}")
endif()
expect_in_order("music switch"
  "\"event\":\"screen_added\",\"name\":\"SettingsDialog\""
  "\"key\":\"SoundMute\",\"value\":\"0\""
  "\"args\":[70001,\"music,1,,\"]"
  "\"key\":\"SoundMute\",\"value\":\"1\""
  "\"args\":[70000,\"music,1,,\"]")
if(pressFrame STREQUAL "" OR shareFrame STREQUAL "")
  message(FATAL_ERROR "no share press (${pressFrame}) or no share call (${shareFrame}) in: ${output}")
endif()
math(EXPR after "${shareFrame} - ${pressFrame}")
if(NOT after EQUAL 17)
  message(FATAL_ERROR "the share was asked ${after} frames after the press's frame, not in its 18th frame")
endif()
expect_in_order("share"
  "\"event\":\"screen_added\",\"name\":\"ShareDialog\""
  "\"args\":[23100,\"share,1,,\"]"
  "\"method\":\"share\""
  "\"native\",\"name\":\"shareSuccess\""
  "\"event\":\"screen_removed\",\"name\":\"ShareDialog\"")
