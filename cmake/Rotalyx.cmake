# rotalyx_pch_target(NAME [LIBRARIES l ...] HEADERS h ...): an object
# library that only holds a precompiled header of HEADERS, compiled as a
# target that links LIBRARIES is, for other targets to REUSE_FROM (their
# flags and definitions must be the same).
function(rotalyx_pch_target name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;HEADERS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/generated/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own object.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# ROTALYX_PROGRAM_PCH=ON (the test command's builds turn it on) precompiles
# the headers the program's own files share: the Qt headers of the Qt
# libraries, once for all of them (in Qt 6 with C++20 they take a second and a
# half for QString alone and about three for a few widgets, in every file,
# every unity file, and every moc file), and those of rotalyx-data. All the
# Qt libraries link the same Qt modules and are position-independent, so one
# precompiled header fits every one. Off by default, as a precompiled header
# is included into every file of its target, so a file that forgets one of
# these includes still compiles with it.
option(ROTALYX_PROGRAM_PCH "Precompile the headers the program's files share" OFF)
set(rotalyx_qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort)
# The model libraries' share: the standard library and nlohmann::json (two
# seconds in Clang), likewise one for all of them. Clang only: GCC forgets,
# for code that comes from a precompiled header, that it is the standard
# library's, and reports -Warray-bounds inside std::string's own copying
# (the test programs turn those warnings off for GCC; the program's code
# keeps them).
if(ROTALYX_PROGRAM_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  rotalyx_pch_target(rotalyx_model_pch LIBRARIES nlohmann_json::nlohmann_json HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <optional> <ostream>
    <string> <string_view> <vector> <nlohmann/json.hpp>)
  set_target_properties(rotalyx_model_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()
if(ROTALYX_WITH_QT AND ROTALYX_PROGRAM_PCH)
  rotalyx_pch_target(rotalyx_qt_pch LIBRARIES ${rotalyx_qt_libraries} nlohmann_json::nlohmann_json HEADERS
    <algorithm> <cmath> <functional> <memory> <string> <vector>
    <QAction> <QApplication> <QComboBox> <QDialog> <QDir> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QLabel> <QLineEdit> <QPainter> <QPushButton> <QRadioButton> <QString> <QTimer> <QVBoxLayout>
    <QWidget>)
  set_target_properties(rotalyx_qt_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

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
  # The libraries are position-independent code: the printing module, a
  # shared object, links some of them in.
  if(model_sources)
    add_library(rotalyx_${name} STATIC ${model_sources})
    set_target_properties(rotalyx_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    add_dependencies(rotalyx_models rotalyx_${name})
    if(TARGET rotalyx_model_pch)
      target_precompile_headers(rotalyx_${name} REUSE_FROM rotalyx_model_pch)
    endif()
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
      set_target_properties(rotalyx_${name}_qt PROPERTIES POSITION_INDEPENDENT_CODE ON)
      set(qtdeps "")
      foreach(d IN LISTS ARG_DEPS ARG_QT_DEPS)
        if(TARGET rotalyx_${d}_qt)
          list(APPEND qtdeps rotalyx_${d}_qt)
        endif()
      endforeach()
      foreach(d IN LISTS ARG_QT_DEPS)
        list(APPEND qtdeps rotalyx_${d})
      endforeach()
      target_link_libraries(rotalyx_${name}_qt PUBLIC rotalyx_${name} ${qtdeps} ${rotalyx_qt_libraries})
      set_target_properties(rotalyx_${name}_qt PROPERTIES AUTOMOC ON)
      if(TARGET rotalyx_qt_pch)
        target_precompile_headers(rotalyx_${name}_qt REUSE_FROM rotalyx_qt_pch)
      endif()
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
    rotalyx_test_program(test_${name})
    rotalyx_test_cases(test_${name} LABELS "core;${name}")
  endif()
  if(ROTALYX_WITH_QT AND TARGET rotalyx_${name}_qt)
    file(GLOB qt_test_sources CONFIGURE_DEPENDS ${tdir}/qt/*.cpp)
    if(qt_test_sources)
      add_executable(test_${name}_qt ${qt_test_sources} ${PROJECT_SOURCE_DIR}/tests/support/qt/qt_test_main.cpp)
      target_link_libraries(test_${name}_qt PRIVATE rotalyx_${name}_qt rotalyx_test_support
        GTest::gtest GTest::gmock Qt6::Test)
      set_target_properties(test_${name}_qt PROPERTIES AUTOMOC ON)
      rotalyx_test_program(test_${name}_qt QT)
      rotalyx_test_cases(test_${name}_qt LABELS "qt;${name}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
  # A folder may add targets or settings of its own (extra test data, a
  # program path for an end-to-end test) in extra.cmake.
  if(EXISTS ${tdir}/extra.cmake)
    include(${tdir}/extra.cmake)
  endif()
endfunction()
