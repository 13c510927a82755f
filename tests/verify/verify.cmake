# The independent check of the calculation chain: a second implementation in
# Python compared with `rotalyx-data raw --json` on simulated spin-ups.
# Include after the rotalyx-data target exists: include(tests/verify/verify.cmake)
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET rotalyx-data)
  add_test(NAME verify_independent_chain
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/compare_with_program.py
                   $<TARGET_FILE:rotalyx-data>)
  add_test(NAME verify_independent_chain_mutants
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/mutants.py $<TARGET_FILE:rotalyx-data>)
  set_tests_properties(verify_independent_chain verify_independent_chain_mutants PROPERTIES LABELS core)
  # A cross-built rotalyx-data runs through the build's emulator (Wine).
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " runner)
    set_tests_properties(verify_independent_chain verify_independent_chain_mutants PROPERTIES
      ENVIRONMENT "ROTALYX_PROGRAM_RUNNER=${runner}")
  endif()
endif()
