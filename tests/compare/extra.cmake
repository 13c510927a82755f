# The motor constants tests take their runs from the simulated dyno's session.
if(TARGET test_compare)
  target_link_libraries(test_compare PRIVATE rotalyx_dynosim)
endif()
