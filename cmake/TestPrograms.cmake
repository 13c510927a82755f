# Precompiled headers for the test programs: the headers nearly every test
# file includes (GoogleTest and gMock, the standard library, nlohmann::json;
# for the Qt tests also Qt Widgets and Qt Test) are parsed once per build
# instead of once per test file. One header for the tests without Qt, one for
# the Qt tests; each test program reuses one of them (rotalyx_test_program).
#
# A precompiled header is included into every file of the program, so a test
# file that forgets an include of this list still compiles here: a build with
# -DROTALYX_PCH=OFF shows it.
option(ROTALYX_PCH "Precompile the headers the test files share" ON)

set(rotalyx_test_pch_headers
  <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem> <fstream> <functional>
  <iostream> <limits> <map> <memory> <optional> <set> <sstream> <string> <vector>)
set(rotalyx_test_qt_pch_headers
  <QAction> <QApplication> <QComboBox> <QDir> <QFile> <QGroupBox> <QLabel> <QLineEdit> <QMenu>
  <QMessageBox> <QPlainTextEdit> <QProcess> <QPushButton> <QRadioButton> <QSignalSpy> <QString>
  <QTabWidget> <QTemporaryDir> <QTest> <QTimer> <QWidget>)

# The test programs' own code is compiled without optimization and with line
# tables only (-O0 -g1): the code under test is in the libraries, compiled as
# the programs are; the test files' code, mostly GoogleTest's expanded
# checks, is what takes the optimizer longest, and runs in no time either
# way. A sanitizer report or a debugger still shows the test's file and
# line. (The checked library calls of _FORTIFY_SOURCE need the optimizer:
# off here, as the test programs are never installed.)
function(rotalyx_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0 -U_FORTIFY_SOURCE -g1)
endfunction()

if(ROTALYX_PCH)
  rotalyx_pch_target(rotalyx_test_pch LIBRARIES GTest::gtest GTest::gmock nlohmann_json::nlohmann_json
    HEADERS ${rotalyx_test_pch_headers})
  rotalyx_test_compile_options(rotalyx_test_pch)
  if(ROTALYX_WITH_QT)
    # The same Qt libraries (so the same QT_*_LIB definitions) as every Qt
    # test program: those of a subsystem's Qt library, and Qt Test.
    rotalyx_pch_target(rotalyx_test_qt_pch
      LIBRARIES GTest::gtest GTest::gmock nlohmann_json::nlohmann_json ${rotalyx_qt_libraries} Qt6::Test
      HEADERS ${rotalyx_test_pch_headers} ${rotalyx_test_qt_pch_headers})
    set_target_properties(rotalyx_test_qt_pch PROPERTIES QT_TESTCASE_BUILDDIR ${CMAKE_BINARY_DIR})
    rotalyx_test_compile_options(rotalyx_test_qt_pch)
  endif()
endif()

# rotalyx_test_program(TARGET [QT]): TARGET is a test program: its files are
# compiled as above and get the shared precompiled header (the Qt one with
# QT).
function(rotalyx_test_program target)
  cmake_parse_arguments(ARG "QT" "" "" ${ARGN})
  rotalyx_test_compile_options(${target})
  if(NOT ROTALYX_PCH)
    return()
  endif()
  if(ARG_QT)
    target_precompile_headers(${target} REUSE_FROM rotalyx_test_qt_pch)
    # Qt Test defines the program's build folder; the same for all, so that
    # the header precompiled once fits every Qt test program.
    set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ${CMAKE_BINARY_DIR})
  else()
    target_precompile_headers(${target} REUSE_FROM rotalyx_test_pch)
  endif()
  # GCC forgets, for code that comes from a precompiled header, that it is the
  # standard library's (a system header, where warnings are not shown), and
  # reports -Warray-bounds and -Wstringop-overflow inside std::string's own
  # copying wherever a test adds strings; the same files give no warning
  # without the precompiled header. Out-of-bounds access is what the
  # sanitizer pass checks for real.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>)
endfunction()

# rotalyx_test_cases(TARGET LABELS l [ENVIRONMENT e] [TEST_FILTER f] [TEST_LIST n]
#                    [WORKING_DIRECTORY d] [CROSS_SHARDS k]): the GoogleTest
# cases of TARGET as ctest tests, each case a test of its own (listed by the
# program when ctest starts). In a cross build, whose programs run through an
# emulator (Wine for Windows, where each start costs most of a second), one
# test per program (per filter) instead: the program runs all its cases at
# once and its output in the test log names each. CROSS_SHARDS splits that
# test in k, each running every k-th case (GoogleTest's own sharding), for a
# program whose cases mostly wait on the programs they start.
function(rotalyx_test_cases target)
  cmake_parse_arguments(ARG "" "TEST_FILTER;TEST_LIST;WORKING_DIRECTORY;CROSS_SHARDS" "LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(name ${target})
    set(filter "")
    if(ARG_TEST_FILTER)
      set(name ${ARG_TEST_LIST})
      set(filter --gtest_filter=${ARG_TEST_FILTER})
    endif()
    if(NOT ARG_CROSS_SHARDS)
      set(ARG_CROSS_SHARDS 1)
    endif()
    math(EXPR last "${ARG_CROSS_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(test_name ${name})
      set(environment ${ARG_ENVIRONMENT})
      if(ARG_CROSS_SHARDS GREATER 1)
        math(EXPR number "${shard} + 1")
        set(test_name ${name}_${number}_of_${ARG_CROSS_SHARDS})
        list(APPEND environment GTEST_TOTAL_SHARDS=${ARG_CROSS_SHARDS} GTEST_SHARD_INDEX=${shard})
      endif()
      add_test(NAME ${test_name} COMMAND ${target} ${filter} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
      set_tests_properties(${test_name} PROPERTIES LABELS "${ARG_LABELS}")
      if(environment)
        set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${environment}")
      endif()
    endforeach()
    return()
  endif()
  set(extra "")
  if(ARG_TEST_FILTER)
    list(APPEND extra TEST_FILTER ${ARG_TEST_FILTER} TEST_LIST ${ARG_TEST_LIST})
  endif()
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${extra} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
      PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${extra} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
      PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
