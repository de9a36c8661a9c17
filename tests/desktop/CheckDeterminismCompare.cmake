# The determinism check's comparison (scripts/determinism --compare) passes equal streams and
# fails on any change, naming the first line where the streams part: a small stream against
# copies of itself with one byte changed, a line missing and the final line end missing.
file(READ ${FIXTURE} stream)
file(MAKE_DIRECTORY ${WORK})

# check_case(LABEL CHANGED STATUS TEXTS...): compares the fixture with CHANGED and stops the
# check unless the comparison exits with STATUS and its output holds each of TEXTS.
function(check_case label changed status)
  file(WRITE ${WORK}/changed.txt "${changed}")
  execute_process(COMMAND ${SCRIPT} --compare ${FIXTURE} ${WORK}/changed.txt
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
  if(NOT result EQUAL status)
    message(FATAL_ERROR "${label}: the comparison exited with ${result}, not ${status}: ${output}")
  endif()
  foreach(text ${ARGN})
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${label}: \"${text}\" missing from: ${output}")
    endif()
  endforeach()
endfunction()

set(shot [[{"frame":601,"event":"shot","angle":49.99999237060547,"volley":1001}]])
set(changedShot [[{"frame":601,"event":"shot","angle":49.99999237060548,"volley":1001}]])
string(REPLACE "${shot}" "${changedShot}" oneByte "${stream}")
string(REGEX REPLACE "[^\n]*\n$" "" lastLineMissing "${stream}")
string(REGEX REPLACE "\n$" "" lineEndMissing "${stream}")

check_case("equal streams" "${stream}" 0)
check_case("one byte changed" "${oneByte}" 1 "first difference at line 2" "${shot}" "${changedShot}")
check_case("a line missing" "${lastLineMissing}" 1 "first difference at line 4" "(ended)")
check_case("the final line end missing" "${lineEndMissing}" 1 "differ in the end of their last line (4)")
