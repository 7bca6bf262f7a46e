# One compile configuration every library and program links.
add_library(qv_config INTERFACE)
target_compile_features(qv_config INTERFACE cxx_std_20)
target_compile_definitions(qv_config INTERFACE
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

# A static library of one subsystem folder, with precompiled Qt headers.
#   qv_add_library(<name> SOURCES ... [LIBS ...] [WIDGETS])
function(qv_add_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC qv_config Qt6::Core Qt6::Gui ${ARG_LIBS})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} PRIVATE <QtCore> <QtGui> <QtWidgets>)
  else()
    target_precompile_headers(${name} PRIVATE <QtCore> <QtGui>)
  endif()
endfunction()
