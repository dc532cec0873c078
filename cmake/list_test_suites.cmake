# Read by ctest. Registers each suite of a GoogleTest program as one test: suites run in parallel, without the cost of
# a process for every case.
function(ember_register_suites name program)
  execute_process(COMMAND ${program} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    # A program that is missing or dies at once must show up as a failure.
    add_test(${name} ${program} --gtest_list_tests)
    return()
  endif()
  string(REGEX MATCHALL "\n[A-Za-z0-9_/]+\\." suites "\n${listing}")
  foreach(suite IN LISTS suites)
    string(REGEX REPLACE "[\n.]" "" suite "${suite}")
    add_test(${name}.${suite} ${program} --gtest_filter=${suite}.* --gtest_brief=1)
  endforeach()
endfunction()
