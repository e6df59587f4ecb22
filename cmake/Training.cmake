# Qt and GoogleTest headers, precompiled once and reused by every test binary.
file(WRITE ${CMAKE_BINARY_DIR}/trtestpch.cpp "// The precompiled test headers are built with this file.\n")
add_library(trtestpch STATIC ${CMAKE_BINARY_DIR}/trtestpch.cpp)
target_link_libraries(trtestpch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport GTest::gtest GTest::gmock)
target_precompile_headers(trtestpch PRIVATE
  <QApplication> <QCheckBox> <QComboBox> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile>
  <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QPushButton> <QString> <QStringList>
  <QTemporaryDir> <gmock/gmock.h> <gtest/gtest.h>)

# training_library(NAME DIR [DEPS ...])
#   A library made of DIR/*.cpp (and DIR/ui/*.cpp when present), and, when DIR/tests has
#   sources, a test binary NAME_tests linked with the test harness and run by CTest.
function(training_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_DIRS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(extra ${ARG_EXTRA_DIRS})
    file(GLOB more CONFIGURE_DEPENDS ${dir}/${extra}/*.cpp ${dir}/${extra}/*.h)
    list(APPEND srcs ${more})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  training_tests(${name} ${dir})
endfunction()

# training_tests(NAME DIR): DIR/tests/*.cpp into NAME_tests, if any.
function(training_tests name dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp ${dir}/tests/*.h)
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} trtesting GTest::gtest GTest::gmock)
    target_precompile_headers(${name}_tests REUSE_FROM trtestpch)
    # The tests are listed when ctest runs, not by running every binary after each link.
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
