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
  target_compile_options(${target} PRIVATE ${QV_TEST_DEBUG_OPTIONS})
  target_compile_definitions(${target} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT ARG_NO_WIDGETS)
    qv_use_pch(${target} tests)
  endif()
  # A test includes its own moc output, which leaves the file that gathers the target's
  # moc output empty: compiled on the precompiled header it would cost as much as the
  # test itself, without it next to nothing.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    LABELS "${ARG_LABEL}"
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
