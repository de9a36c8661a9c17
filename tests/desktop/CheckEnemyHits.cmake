# Hits on an enemy in tower_sim, mode 1, level 2: the enemy sent in and shot in the head with the
# enemy bullet 31001 (no special death) is hit, killed and drops its pick-ups; a second hit on the
# corpse is refused; the corpse leaves the lists once it has fallen off the screen; the hero picks
# up every drop, and each coin writes "moneyNum" at once, just before its "pickup" line. The level's
# first enemy may be a festival enemy (pumpkin pieces, no coins): seeds are tried until a run has
# shown a coin.
include(${CMAKE_CURRENT_LIST_DIR}/RunTowerSim.cmake)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/enemy_hits)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/hits.json "[{\"frame\": 310, \"action\": \"enemy\", \"call\": \"startMove\"},
  {\"frame\": 420, \"action\": \"hit\", \"damage\": 1000, \"head\": true, \"bullet\": 31001},
  {\"frame\": 430, \"action\": \"hit\", \"damage\": 1000, \"head\": true, \"bullet\": 31001}]")

# Fails unless the steps appear in `output` in this order, each after the one before it.
set(coin_seen FALSE)
foreach(seed RANGE 1 12)
  run_tower_sim(--mode 1 --level 2 --frames 700 --seed ${seed} --scenario ${dir}/hits.json)
  string(REGEX MATCH "\"event\":\"enemy_entered\",\"target\":\"(enemy_[0-9]+)\"" entered "${output}")
  if(entered STREQUAL "")
    message(FATAL_ERROR "seed ${seed}: no enemy entered in: ${output}")
  endif()
  set(enemy ${CMAKE_MATCH_1})
  expect_in_order("seed ${seed}"
    "\"event\":\"enemy_hit\",\"target\":\"${enemy}\",\"index\":"
    "\"event\":\"drop\","
    "\"event\":\"kill\",\"target\":\"${enemy}\",\"index\":"
    "\"event\":\"hit\",\"target\":\"${enemy}\",\"accepted\":true}"
    "\"event\":\"hit\",\"target\":\"${enemy}\",\"accepted\":false}"
    "\"event\":\"enemy_removed\",\"target\":\"${enemy}\",\"index\":"
    "\"event\":\"pickup\",")
  string(REGEX MATCH "\"event\":\"kill\",[^}]*\"deathType\":16,\"boss\":false,\"head\":true," plain "${output}")
  if(plain STREQUAL "")
    message(FATAL_ERROR "seed ${seed}: the head kill is not the plain death in: ${output}")
  endif()

  # A pick-up for every drop, key by key.
  string(REGEX MATCHALL "\"event\":\"drop\",\"key\":\"[A-Za-z_]+\"" drops "${output}")
  string(REGEX MATCHALL "\"event\":\"pickup\",\"key\":\"[A-Za-z_]+\"" pickups "${output}")
  string(REPLACE "\"event\":\"drop\"," "" drops "${drops}")
  string(REPLACE "\"event\":\"pickup\"," "" pickups "${pickups}")
  list(SORT drops)
  list(SORT pickups)
  if(NOT drops STREQUAL pickups OR drops STREQUAL "")
    message(FATAL_ERROR "seed ${seed}: drops ${drops} but pick-ups ${pickups}")
  endif()

  # Each coin's pick-up follows, in its frame, the immediate write of its new "moneyNum" as the
  # last setting written.
  set(setting "")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"event\":\"setting\",")
      set(setting "${line}")
    elseif(line MATCHES "^{\"frame\":([0-9]+),\"event\":\"pickup\",\"key\":\"ElementGoldSprite\",.*\"value\":([0-9]+)}")
      set(written "{\"frame\":${CMAKE_MATCH_1},\"event\":\"setting\",\"key\":\"moneyNum\",\"value\":\"${CMAKE_MATCH_2}\",\"immediate\":true}")
      if(NOT setting STREQUAL written)
        message(FATAL_ERROR "seed ${seed}: the coin pick-up ${line} follows the setting ${setting}")
      endif()
      set(coin_seen TRUE)
    endif()
  endforeach()
  if(coin_seen)
    break()
  endif()
endforeach()
if(NOT coin_seen)
  message(FATAL_ERROR "no seed from 1 to 12 put an enemy that drops coins first on level 2")
endif()
