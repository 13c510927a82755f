# The motor tests take their runs from the simulated dyno's session and the
# stored-curve cases from the program's chain.
if(TARGET test_motor)
  target_link_libraries(test_motor PRIVATE rotalyx_dynosim)
endif()
