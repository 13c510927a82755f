# The main window is where every other part meets: the shell's Qt library
# links them (static libraries, so the cycle with the parts that read the
# settings is fine).
if(TARGET rotalyx_app_qt)
  foreach(lib IN ITEMS rotalyx_dyno_qt rotalyx_dyno rotalyx_gearing rotalyx_store rotalyx_calc rotalyx_base_qt)
    target_link_libraries(rotalyx_app_qt PUBLIC $<TARGET_NAME_IF_EXISTS:${lib}>)
  endforeach()
endif()

# The run through the simulated dyno needs the simulator program.
if(TARGET test_app_qt AND EXISTS ${PROJECT_SOURCE_DIR}/src/dynosim/main/main.cpp)
  target_compile_definitions(test_app_qt PRIVATE DYNO_SIMULATOR_EXE="$<TARGET_FILE:DynoSimulator>")
  add_dependencies(test_app_qt DynoSimulator)
endif()

# The caption's version is checked against the project's (and the package's).
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE ROTALYX_VERSION="${PROJECT_VERSION}")
endif()
