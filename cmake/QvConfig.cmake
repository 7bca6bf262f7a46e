# One compile configuration every library and program links.
add_library(qv_config INTERFACE)
target_compile_features(qv_config INTERFACE cxx_std_20)
# Includes name their folder ("iconviews/IconBar.h"), so every target sees the top folder.
target_include_directories(qv_config INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_definitions(qv_config INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_USE_QSTRINGBUILDER)
target_compile_options(qv_config INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers)
if(QV_WERROR)
  target_compile_options(qv_config INTERFACE -Werror)
endif()

# lld links a program in a fraction of the default linker's time (most of a test's link is
# reading the libraries' debug information), so it is used wherever it is installed.
find_program(QV_LLD ld.lld)
if(QV_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QV_LINKER_LLD)
  if(QV_LINKER_LLD)
    target_link_options(qv_config INTERFACE -fuse-ld=lld)
  endif()
endif()

# Each library's files are compiled a batch at a time, as one file: the Qt headers (or the
# precompiled header) are then read once per batch instead of once per file, which is
# most of a file's compile time. Like the precompiled header, a batch can hide an
# #include a file forgets or let two files' internal names meet, so a build with
# QV_UNITY_BUILD=OFF is kept green too.
option(QV_UNITY_BUILD "Compile each library's files in batches" ON)

# A static library of one subsystem folder, with the shared precompiled headers.
#   qv_add_library(<name> SOURCES ... [LIBS ...] [WIDGETS])
function(qv_add_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QV_UNITY_BUILD})
  target_compile_options(${name} PRIVATE ${QV_DEBUG_OPTIONS})
  target_link_libraries(${name} PUBLIC qv_config Qt6::Core Qt6::Gui ${ARG_LIBS})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    qv_use_pch(${name} widgets)
  else()
    qv_use_pch(${name} core)
  endif()
endfunction()

# The sources of a subsystem folder: every .cpp beside its CMakeLists.txt, so helpers
# adding files to one folder never collide on its source list.
#   qv_folder_sources(<out-var>)
function(qv_folder_sources out)
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# One test per tst_*.cpp in the current folder.
#   qv_add_folder_tests(LABEL <label> LIBS ...)
function(qv_add_folder_tests)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(t IN LISTS tests)
    qv_add_test(${t} LABEL ${ARG_LABEL} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
