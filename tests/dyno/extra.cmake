# The end-to-end tests start the simulated dyno themselves and compare with
# its motor model.
if(TARGET test_dyno_qt)
  target_compile_definitions(test_dyno_qt PRIVATE DYNO_SIMULATOR_EXE="$<TARGET_FILE:DynoSimulator>")
  target_link_libraries(test_dyno_qt PRIVATE rotalyx_dynosim)
  add_dependencies(test_dyno_qt DynoSimulator)
endif()
