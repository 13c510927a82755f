# The analysis window's tests build a whole program state, whose track file
# comes from the gearing subsystem.
if(TARGET test_analysis_qt)
  target_link_libraries(test_analysis_qt PRIVATE rotalyx_gearing)
endif()
