# The run calculation checked against an independent implementation of the
# same rules (tests/calc/reference_chain.py) through rotalyx-data raw.
find_program(ROTALYX_PYTHON3 python3)
if(ROTALYX_PYTHON3)
  add_test(NAME calc_reference_chain
           COMMAND ${ROTALYX_PYTHON3} ${tdir}/reference_chain.py $<TARGET_FILE:rotalyx-data>
                   ${CMAKE_CURRENT_BINARY_DIR}/reference_chain)
else()
  add_test(NAME calc_reference_chain COMMAND ${CMAKE_COMMAND} -E false)
  message(WARNING "python3 not found: calc_reference_chain cannot run")
endif()
set_tests_properties(calc_reference_chain PROPERTIES LABELS "core;calc" TIMEOUT 300)
