# Precompiled headers, built once and shared.
#
# A precompiled header costs every translation unit that uses it time to map, in
# proportion to its size: the Qt umbrella headers made one of about 1 GB that cost each
# file several seconds before its first line. So each header below is one the code
# includes in many files, and there are only two, each built once:
#   qv_pch_core     libraries on QtCore and QtGui (platform, the cores), and the tests of
#                   those (NO_WIDGETS)
#   qv_pch_widgets  libraries with widgets, and every other test program
# A user of a header must match the flags it was built with (definitions the header's
# headers test, optimisation, -fPIC against -fPIE), which is why programs are compiled
# with -fPIC as the libraries are (see the top CMakeLists.txt): the tests then share the
# libraries' header instead of waiting for one of their own, and read <QTest> themselves,
# which costs a batch less than mapping a larger header. GCC warns (-Winvalid-pch, an
# error with QV_WERROR) when a header does not fit rather than silently parsing it again.
#
# With QV_PCH=OFF nothing is precompiled; that build must stay green, since a header the
# precompiled one brings in can hide a missing #include.
option(QV_PCH "Precompile the Qt and standard headers most files use" ON)
# CMake's own switch turns every precompiled header off; the shared ones then have no user.
if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
  set(QV_PCH OFF)
endif()

set(QV_PCH_CORE_HEADERS
  <algorithm> <array> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QRect>
  <QSet> <QSize> <QString> <QStringList> <QStringView> <QtGlobal>)
set(QV_PCH_WIDGETS_HEADERS ${QV_PCH_CORE_HEADERS}
  <QAbstractButton> <QApplication> <QCheckBox> <QColor> <QComboBox> <QCoreApplication>
  <QDialog> <QEvent> <QFont> <QFrame> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
  <QMouseEvent> <QPainter> <QPixmap> <QPointer> <QPushButton> <QStyle> <QToolButton>
  <QWidget>)

# Every test shares the value (Qt's default is each folder's build folder); QFINDTESTDATA
# is its only reader, and no test uses it.
set(QV_TESTCASE_BUILDDIR "${PROJECT_BINARY_DIR}")

# Tests carry line tables only (-g1) where the build type asks for debug information: a
# failure's backtrace still names each function, file and line, while a test file compiles
# in about a third less time. QV_TEST_DEBUG=-g gives them everything again for a debugger
# session (the shared headers keep the libraries' setting, which GCC accepts).
set(QV_TEST_DEBUG "-g1" CACHE STRING "Debug information option of the tests (RelWithDebInfo)")
set(QV_TEST_DEBUG_OPTIONS "$<$<CONFIG:RelWithDebInfo>:${QV_TEST_DEBUG}>")
# The libraries likewise (and their precompiled headers with them): a crash's backtrace and
# a profile still name every function, file and line. QV_DEBUG=-g for a debugger session.
set(QV_DEBUG "-g1" CACHE STRING "Debug information option of the libraries (RelWithDebInfo)")
set(QV_DEBUG_OPTIONS "$<$<CONFIG:RelWithDebInfo>:${QV_DEBUG}>")

if(QV_PCH)
  set(stub "${PROJECT_BINARY_DIR}/pch/qv_pch_stub.cpp")
  file(CONFIGURE OUTPUT "${stub}" CONTENT "int main() { return 0; }\n")

  add_library(qv_pch_core OBJECT "${stub}")
  target_link_libraries(qv_pch_core PRIVATE qv_config Qt6::Core Qt6::Gui)
  target_precompile_headers(qv_pch_core PRIVATE ${QV_PCH_CORE_HEADERS})
  target_compile_options(qv_pch_core PRIVATE ${QV_DEBUG_OPTIONS})

  add_library(qv_pch_widgets OBJECT "${stub}")
  target_link_libraries(qv_pch_widgets PRIVATE qv_config Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(qv_pch_widgets PRIVATE ${QV_PCH_WIDGETS_HEADERS})
  target_compile_options(qv_pch_widgets PRIVATE ${QV_DEBUG_OPTIONS})

  # The stub has nothing for moc; its empty moc file would cost a compile on the header.
  set_target_properties(qv_pch_core qv_pch_widgets PROPERTIES AUTOMOC OFF)
endif()

# qv_use_pch(<target> core|widgets): the target's files start with that header.
function(qv_use_pch target kind)
  if(QV_PCH)
    target_precompile_headers(${target} REUSE_FROM qv_pch_${kind})
  endif()
endfunction()
