# Read by CTest: one test per GoogleTest suite of a program, run as one process with a
# filter. A process per case paid the sanitized program's start and the leak checker's
# symbolizer once per case, over half of the whole run.
#
# Expects: suite_program, suite_command (the emulator prefix, a list), suite_labels,
# suite_timeout, suite_serial (the suites that run alone), suite_long (the longest suites, the
# first one longest of all), suite_cache (the file listing the suites).
if(NOT EXISTS "${suite_program}")
  add_test("${suite_labels}.NOT_BUILT" "${suite_program}")
  return()
endif()

if(NOT EXISTS "${suite_cache}" OR "${suite_program}" IS_NEWER_THAN "${suite_cache}")
  execute_process(COMMAND ${suite_command} "${suite_program}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 60)
  if(NOT result EQUAL 0)
    # Left to a test of its own, so the failure shows in the run with its output.
    add_test("${suite_labels}.LIST_FAILED" ${suite_command} "${suite_program}" --gtest_list_tests)
    set_tests_properties("${suite_labels}.LIST_FAILED" PROPERTIES LABELS "${suite_labels}")
    return()
  endif()
  # A suite line starts at the margin and ends in a dot, maybe followed by a comment naming
  # a type or value parameter; cases are indented.
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( .*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${suite_cache}" "set(suites \"${suites}\")\n")
endif()

include("${suite_cache}")
foreach(suite IN LISTS suites)
  add_test("${suite}" ${suite_command} "${suite_program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}" PROPERTIES LABELS "${suite_labels}" TIMEOUT "${suite_timeout}")
  # CTest reads this file under old policies: no IN_LIST.
  list(FIND suite_serial "${suite}" serial_index)
  if(NOT serial_index EQUAL -1)
    # Labelled too, so that a run can take them apart from the rest (scripts/test.sh).
    set_tests_properties("${suite}" PROPERTIES RUN_SERIAL TRUE LABELS "${suite_labels};screen")
  endif()
  # A parallel run starts the costliest tests first; without this a fresh build directory,
  # which has no timings of earlier runs, starts them in the order they were listed.
  list(FIND suite_long "${suite}" long_index)
  if(long_index EQUAL 0)
    set_tests_properties("${suite}" PROPERTIES COST 1000)
  elseif(NOT long_index EQUAL -1)
    set_tests_properties("${suite}" PROPERTIES COST 100)
  endif()
endforeach()
