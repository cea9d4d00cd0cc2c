# Small helpers shared by the folders of the tree.

# Folders arrive one subsystem at a time; a folder without a CMakeLists.txt
# is simply not built yet.
function(tarvek_add_subdir_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# A GoogleTest executable registered with CTest. Discovery runs when CTest
# runs (not at build time), so the test's environment is in force.
#   tarvek_add_gtest(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [QT_MAIN])
# QT_MAIN links the shared main that creates a QApplication on the offscreen
# platform; otherwise GoogleTest's own main is used.
# NEEDS_LINK marks a suite that talks to kt512-sim through the protocol
# libraries: CTest runs it only after the link check has passed, so a broken
# line fails the whole run in seconds instead of every session waiting out
# its time-out. PROPERTIES adds any other CTest properties.
set(TARVEK_LINK_FIXTURE simulator_link)
function(tarvek_add_gtest)
  cmake_parse_arguments(T "QT_MAIN;NEEDS_LINK" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QT_MAIN)
    target_link_libraries(${T_NAME} PRIVATE tarvek_test_qt_main)
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Where the built programs and protocol libraries are. Compile definitions
  # rather than environment: discovered tests keep only one environment entry.
  target_compile_definitions(${T_NAME} PRIVATE
    TARVEK_BIN_DIR="${TARVEK_RUNTIME_DIR}" TARVEK_PROTOCOLS_DIR="${TARVEK_PROTOCOLS_DIR}")
  set(properties TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_NEEDS_LINK)
    list(APPEND properties FIXTURES_REQUIRED ${TARVEK_LINK_FIXTURE})
  endif()
  list(APPEND properties ${T_PROPERTIES})
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()
