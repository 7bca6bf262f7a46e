# One QtTest executable per test file, one ctest test each, labelled by folder.
#   qv_add_test(<source.cpp> LABEL <folder> LIBS ... [NO_WIDGETS])
# NO_WIDGETS: a test of a library without widgets, which must not see the shared test
# header (it is built with Qt Widgets).
function(qv_add_test source)
  cmake_parse_arguments(ARG "NO_WIDGETS" "LABEL" "LIBS" ${ARGN})
  get_filename_component(name "${source}" NAME_WE)
  set(target "${ARG_LABEL}_${name}")
  add_executable(${target} "${source}")
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${QV_TEST_DIR}"
    OUTPUT_NAME "${target}"
    QT_TESTCASE_BUILDDIR "${QV_TESTCASE_BUILDDIR}")
  target_link_libraries(${target} PRIVATE qv_config Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT ARG_NO_WIDGETS)
    qv_use_pch(${target} tests)
  endif()
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    LABELS "${ARG_LABEL}"
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
