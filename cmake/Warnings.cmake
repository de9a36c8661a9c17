# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
set(TOWER_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-unused-parameter -Werror)

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(tower_target_defaults target)
  target_compile_options(${target} PRIVATE ${TOWER_WARNINGS})
endfunction()

# Both trees must compute the same floats, so that a replay in the sanitized tree gives the same
# stream as the normal one: no contraction into fused multiply-adds, and no flags that trade exact
# results for speed or tune for the building machine.
add_compile_options(-ffp-contract=off)
string(TOUPPER "${CMAKE_BUILD_TYPE}" TOWER_BUILD_TYPE)
foreach(flags CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_C_FLAGS_${TOWER_BUILD_TYPE} CMAKE_CXX_FLAGS_${TOWER_BUILD_TYPE})
  if("${${flags}}" MATCHES "-ffast-math|-Ofast|-march=native|-funsafe-math-optimizations")
    message(FATAL_ERROR "${flags} holds \"${CMAKE_MATCH_0}\": the trees would compute different floats")
  endif()
endforeach()
