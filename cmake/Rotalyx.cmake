# rotalyx_subsystem(NAME [DEPS a b ...] [QT_DEPS c d ...])
#   DEPS: the subsystems the model files include (their Qt libraries are
#   linked to this one's Qt library too); QT_DEPS: further subsystems only the
#   qt/ files include.
#   src/NAME/*.cpp      -> static library rotalyx_NAME (no Qt); a file named
#                          *_posix.cpp is built only for POSIX systems, one
#                          named *_win32.cpp only for Windows
#   src/NAME/qt/*.cpp   -> static library rotalyx_NAME_qt (Qt; only with ROTALYX_WITH_QT)
#   tests/NAME/*.cpp    -> test_NAME (GoogleTest, no Qt; *_posix.cpp and
#                          *_win32.cpp as above)
#   tests/NAME/qt/*.cpp -> test_NAME_qt (GoogleTest with a QApplication, offscreen)
function(rotalyx_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;QT_DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${name})
  file(GLOB model_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(WIN32)
    list(FILTER model_sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER model_sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(deps "")
  foreach(d IN LISTS ARG_DEPS)
    list(APPEND deps rotalyx_${d})
  endforeach()
  if(model_sources)
    add_library(rotalyx_${name} STATIC ${model_sources})
  else()
    add_library(rotalyx_${name} INTERFACE)
  endif()
  get_target_property(kind rotalyx_${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(rotalyx_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(rotalyx_${name} INTERFACE ${deps} nlohmann_json::nlohmann_json)
  else()
    target_include_directories(rotalyx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(rotalyx_${name} PUBLIC ${deps} nlohmann_json::nlohmann_json)
  endif()

  if(ROTALYX_WITH_QT)
    file(GLOB qt_sources CONFIGURE_DEPENDS ${dir}/qt/*.cpp ${dir}/qt/*.h)
    if(qt_sources)
      add_library(rotalyx_${name}_qt STATIC ${qt_sources})
      set(qtdeps "")
      foreach(d IN LISTS ARG_DEPS ARG_QT_DEPS)
        if(TARGET rotalyx_${d}_qt)
          list(APPEND qtdeps rotalyx_${d}_qt)
        endif()
      endforeach()
      foreach(d IN LISTS ARG_QT_DEPS)
        list(APPEND qtdeps rotalyx_${d})
      endforeach()
      target_link_libraries(rotalyx_${name}_qt PUBLIC rotalyx_${name} ${qtdeps}
        Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort)
      set_target_properties(rotalyx_${name}_qt PROPERTIES AUTOMOC ON)
    endif()
  endif()

  set(tdir ${PROJECT_SOURCE_DIR}/tests/${name})
  file(GLOB test_sources CONFIGURE_DEPENDS ${tdir}/*.cpp)
  if(WIN32)
    list(FILTER test_sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER test_sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  if(test_sources)
    add_executable(test_${name} ${test_sources})
    target_link_libraries(test_${name} PRIVATE rotalyx_${name} rotalyx_test_support GTest::gtest_main GTest::gmock)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS "core;${name}")
  endif()
  if(ROTALYX_WITH_QT AND TARGET rotalyx_${name}_qt)
    file(GLOB qt_test_sources CONFIGURE_DEPENDS ${tdir}/qt/*.cpp)
    if(qt_test_sources)
      add_executable(test_${name}_qt ${qt_test_sources} ${PROJECT_SOURCE_DIR}/tests/support/qt/qt_test_main.cpp)
      target_link_libraries(test_${name}_qt PRIVATE rotalyx_${name}_qt rotalyx_test_support
        GTest::gtest GTest::gmock Qt6::Test)
      set_target_properties(test_${name}_qt PROPERTIES AUTOMOC ON)
      gtest_discover_tests(test_${name}_qt DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS "qt;${name}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
  # A folder may add targets or settings of its own (extra test data, a
  # program path for an end-to-end test) in extra.cmake.
  if(EXISTS ${tdir}/extra.cmake)
    include(${tdir}/extra.cmake)
  endif()
endfunction()
