# Runs tower_sim for 60 frames with a host file of canned methods (sim_host.json) and a scenario
# (sim_scenario.json) and checks the stream: every host call is printed with its signature,
# arguments and outcome; the bridge gets the canned answers (or its defaults for a missing method);
# the rewarded video is reported back 30 frames after showAD and its success runs; a throwing share
# fails at once; inputs and lifecycle steps are printed at their frames; the host's resumeSound,
# reaching the sound service before anything else does, starts the music (the shipped settings
# have it on); the music comes back with the foreground and the host's persistent sound switch
# stores both switch settings at once. Then checks that bad files are refused before the game
# starts.
set(here ${CMAKE_CURRENT_LIST_DIR})
execute_process(COMMAND ${TOWER_SIM} --frames 60 --host ${here}/sim_host.json --scenario ${here}/sim_scenario.json
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tower_sim exited with ${result}: ${errors}")
endif()
if(NOT errors MATCHES "1 scenario step\\(s\\) after the last frame did not run")
  message(FATAL_ERROR "no note of the step beyond the last frame in: ${errors}")
endif()

# Each line of interest in a compact form "frame event fields..." without blanks, ";" written "|"
# (CMake lists split at ";"); the frames never go back.
string(STRIP "${output}" output)
string(REPLACE ";" "|" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(seen "")
set(last_frame 0)
foreach(line IN LISTS lines)
  string(JSON frame GET "${line}" frame)
  string(JSON event GET "${line}" event)
  if(frame LESS last_frame)
    message(FATAL_ERROR "frame went back at: ${line}")
  endif()
  set(last_frame ${frame})
  if(event STREQUAL "host_call")
    string(JSON method GET "${line}" method)
    string(JSON signature GET "${line}" signature)
    string(JSON args GET "${line}" args)
    string(JSON status GET "${line}" status)
    set(entry "${frame} host_call ${method} ${signature} ${args} ${status}")
  elseif(event STREQUAL "bridge")
    string(JSON call GET "${line}" call)
    string(JSON args GET "${line}" args)
    string(JSON answer GET "${line}" result)
    set(entry "${frame} bridge ${call} ${args} =${answer}")
  elseif(event STREQUAL "native")
    string(JSON name GET "${line}" name)
    string(JSON args GET "${line}" args)
    set(entry "${frame} native ${name} ${args}")
  elseif(event STREQUAL "input")
    string(JSON action GET "${line}" action)
    string(JSON accepted GET "${line}" accepted)
    set(entry "${frame} input ${action} ${accepted}")
  elseif(event STREQUAL "setting")
    string(JSON key GET "${line}" key)
    string(JSON value GET "${line}" value)
    string(JSON immediate GET "${line}" immediate)
    set(entry "${frame} setting ${key} ${value} ${immediate}")
  elseif(event STREQUAL "sound")
    string(JSON kind GET "${line}" kind)
    string(JSON name GET "${line}" name)
    set(entry "${frame} sound ${kind} ${name}")
  else()
    continue()
  endif()
  string(REPLACE " " "" compact "${entry}")
  list(APPEND seen "${compact}")
endforeach()

# In this order (other lines may come between them).
set(expected
  "1 native pauseGame []"
  "1 native resumeGame []"
  "2 host_call getMyDeviceId ()Ljava/lang/String| [] answered"
  "2 bridge getMyDeviceId [] =sim-device-7"
  "2 host_call getSDKVersion ()Ljava/lang/String| [] answered"
  "2 bridge getSDKVersion [] =31"
  "3 host_call findTeaABTestStringValue (Ljava/lang/String|Ljava/lang/String|)Ljava/lang/String| [\"shop_layout\",\"none\"] answered"
  "3 bridge getRemoteConfigStringValue [\"shop_layout\",\"none\"] =B"
  "3 host_call findTeaABTestStringValue (Ljava/lang/String|Ljava/lang/String|)Ljava/lang/String| [\"other\",\"none\"] answered"
  "3 bridge getRemoteConfigStringValue [\"other\",\"none\"] =A"
  "4 host_call submitScoreToGP (II)V [1,500] missing"
  "4 bridge submitScoreToGP [1,500] ="
  "5 host_call showAD (ILjava/lang/String|)V [4,\"HuDun\"] answered"
  "6 host_call share (ILjava/lang/String|Ljava/lang/String|Ljava/lang/String|)V [1,\"title\",\"text\",\"url\"] threw"
  "6 bridge share [1,\"title\",\"text\",\"url\"] =fail"
  "10 native resumeSound []"
  "10 sound music bgm_1"
  "10 input touchMoved OFF"
  "12 input back ON"
  "35 native onVideoAdReward [1]"
  "35 bridge showAD [4,\"HuDun\"] =success"
  "40 sound stopAll "
  "40 input background ON"
  "45 sound music bgm_1"
  "45 input foreground ON"
  "46 native setSound [true,true]"
  "46 setting SoundMute 1 ON"
  "46 setting EffectMute 1 ON")
set(position 0)
list(LENGTH seen seen_count)
foreach(want IN LISTS expected)
  string(REPLACE " " "" want_compact "${want}")
  set(found OFF)
  while(position LESS seen_count)
    list(GET seen ${position} got)
    math(EXPR position "${position} + 1")
    if(got STREQUAL want_compact)
      set(found ON)
      break()
    endif()
  endwhile()
  if(NOT found)
    list(JOIN seen "\n" listing)
    message(FATAL_ERROR "missing, or out of order: ${want}\nlines of interest:\n${listing}")
  endif()
endforeach()

# The video reports once: one success, no failure, nothing for it before frame 35.
list(FILTER seen INCLUDE REGEX "bridgeshowAD")
list(LENGTH seen video_lines)
if(NOT video_lines EQUAL 1)
  message(FATAL_ERROR "expected one answer to the video, got: ${seen}")
endif()

list(GET lines -1 last)
string(JSON event GET "${last}" event)
string(JSON frames GET "${last}" frames)
if(NOT event STREQUAL "summary" OR NOT frames EQUAL 60)
  message(FATAL_ERROR "unexpected summary line: ${last}")
endif()

# Bad files stop tower_sim before the game starts, with a message that names what is wrong.
set(work ${CMAKE_CURRENT_BINARY_DIR}/host_scenario_check)
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/wrong_result.json
     "{\"methods\":[{\"method\":\"getSDKVersion\",\"signature\":\"()Ljava/lang/String;\",\"result\":31}]}")
file(WRITE ${work}/unknown_native.json
     "[{\"frame\":1,\"action\":\"native\",\"name\":\"launchRocket\"}]")
file(WRITE ${work}/not_json.json "[{\"frame\":1,")
foreach(case IN ITEMS "--host;wrong_result.json;\"result\" must be a String"
                      "--scenario;unknown_native.json;step 0: unknown native \"launchRocket\""
                      "--scenario;not_json.json;not JSON at byte")
  list(GET case 0 option)
  list(GET case 1 file)
  list(GET case 2 message_text)
  execute_process(COMMAND ${TOWER_SIM} --frames 5 ${option} ${work}/${file}
                  OUTPUT_VARIABLE bad_output ERROR_VARIABLE bad_errors RESULT_VARIABLE bad_result)
  string(FIND "${bad_errors}" "${message_text}" at)
  if(NOT bad_result EQUAL 2 OR at EQUAL -1 OR NOT bad_output STREQUAL "")
    message(FATAL_ERROR "${option} ${file}: expected exit 2, no stream and \"${message_text}\"; got ${bad_result}: ${bad_errors} ${bad_output}")
  endif()
endforeach()
