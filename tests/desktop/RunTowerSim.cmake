# run_tower_sim(ARGS...): runs ${TOWER_SIM} with the arguments, stops the check when it exits with
# a failure, and sets in the caller `output` (standard output, stripped, ";" written "|" since CMake
# lists split at ";", which host-call signatures contain), `lines` (that output split into lines)
# and `errors` (standard error).
macro(run_tower_sim)
  execute_process(COMMAND ${TOWER_SIM} ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "tower_sim exited with ${result}: ${errors}")
  endif()
  string(STRIP "${output}" output)
  string(REPLACE ";" "|" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
endmacro()

# expect_in_order(LABEL STEPS...): stops the check unless each step's text appears in `output`,
# each after the end of the one before.
function(expect_in_order label)
  set(rest "${output}")
  foreach(step ${ARGN})
    string(FIND "${rest}" "${step}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${label}: ${step} missing or out of order in: ${output}")
    endif()
    string(LENGTH "${step}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()
