# rotalyx-screenshots: the user guide's pictures (scripts/screenshots).
if(ROTALYX_WITH_QT AND TARGET rotalyx_app_qt AND TARGET TheRotalyxMachineII)
  add_executable(rotalyx-screenshots ${CMAKE_CURRENT_LIST_DIR}/screenshots_main.cpp)
  target_include_directories(rotalyx-screenshots PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  get_target_property(main_libs TheRotalyxMachineII LINK_LIBRARIES)
  target_link_libraries(rotalyx-screenshots PRIVATE ${main_libs} Qt6::Test)
  if(TARGET rotalyx_converter_qt)
    target_link_libraries(rotalyx-screenshots PRIVATE rotalyx_converter_qt)
    target_compile_definitions(rotalyx-screenshots PRIVATE ROTALYX_WITH_CONVERTER=1)
  endif()
endif()

# The large-screen test: every window at a scale factor of 2, under Xvfb with
# a 4K screen when xvfb-run is there (offscreen otherwise).
if(ROTALYX_WITH_QT AND TARGET rotalyx_app_qt)
  add_executable(test_large_screens ${CMAKE_CURRENT_LIST_DIR}/large_screens_test.cpp
                 ${PROJECT_SOURCE_DIR}/tests/support/qt/qt_test_main.cpp)
  target_link_libraries(test_large_screens PRIVATE rotalyx_app_qt rotalyx_analysis_qt rotalyx_base_qt
                        rotalyx_test_support GTest::gtest GTest::gmock Qt6::Test)
  foreach(lib IN ITEMS rotalyx_dyno_qt rotalyx_gearing_qt rotalyx_store_qt rotalyx_compare_qt rotalyx_converter_qt)
    if(TARGET ${lib})
      target_link_libraries(test_large_screens PRIVATE ${lib})
    endif()
  endforeach()
  # Without the shared precompiled header: Qt Test's definitions name this
  # folder, not the top one.
  rotalyx_test_compile_options(test_large_screens)
  target_compile_definitions(test_large_screens PRIVATE LARGE_SCREENS_DIR="${CMAKE_BINARY_DIR}/large-screens")
  # The screens racers have: a 4K screen at 200 %, a 1366x768 laptop at 100 %
  # and a 1920x1080 screen at 150 % (1280x720 logical). Each run keeps its
  # pictures in large-screens/<name>/.
  find_program(ROTALYX_XVFB_RUN xvfb-run)
  foreach(screen IN ITEMS "LargeScreens|3840x2160|2|4k-200" "LargeScreens_1366x768|1366x768|1|1366x768-100"
                          "LargeScreens_1920x1080_150|1920x1080|1.5|1920x1080-150")
    string(REPLACE "|" ";" parts "${screen}")
    list(GET parts 0 name)
    list(GET parts 1 size)
    list(GET parts 2 scale)
    list(GET parts 3 folder)
    if(ROTALYX_XVFB_RUN)
      add_test(NAME ${name} COMMAND ${ROTALYX_XVFB_RUN} -a -s "-screen 0 ${size}x24"
               $<TARGET_FILE:test_large_screens>)
      set(platform xcb)
    else()
      add_test(NAME ${name} COMMAND test_large_screens)
      set(platform offscreen)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "qt;screens"
      ENVIRONMENT "QT_QPA_PLATFORM=${platform};QT_SCALE_FACTOR=${scale};ROTALYX_SCREEN_NAME=${folder}")
  endforeach()
endif()
