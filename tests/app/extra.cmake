# The run through the simulated dyno needs the simulator program.
if(TARGET test_app_qt AND EXISTS ${PROJECT_SOURCE_DIR}/src/dynosim/main/main.cpp)
  target_compile_definitions(test_app_qt PRIVATE DYNO_SIMULATOR_EXE="$<TARGET_FILE:DynoSimulator>")
  add_dependencies(test_app_qt DynoSimulator)
endif()
