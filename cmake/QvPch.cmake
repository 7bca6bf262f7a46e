# Precompiled headers, built once and shared.
#
# A precompiled header costs every translation unit that uses it time to map, in
# proportion to its size: the Qt umbrella headers made one of about 1 GB that cost each
# file several seconds before its first line. So each header below is one the code
# includes in many files, and there are only three, each built once:
#   qv_pch_core     libraries on QtCore and QtGui (platform, the cores)
#   qv_pch_widgets  libraries with widgets, and Rotavex
#   qv_pch_tests    every test program
# A user of a header must match the flags it was built with (definitions Qt tests,
# optimisation, -fPIC against -fPIE), which is why the test header is built in a program
# and why every test gets the same QT_TESTCASE_BUILDDIR. GCC warns (-Winvalid-pch, an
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
set(QV_PCH_TESTS_HEADERS ${QV_PCH_WIDGETS_HEADERS}
  <QBuffer> <QSignalSpy> <QTemporaryDir> <QTest>)

# Every test shares the value (Qt's default is each folder's build folder), and Qt's
# definition of each test's source folder is dropped (it then stands as none), so one
# precompiled header fits them all; QFINDTESTDATA is the only reader of either and no test
# uses it.
set(QV_TESTCASE_BUILDDIR "${PROJECT_BINARY_DIR}")
set(QV_TESTCASE_OPTIONS -UQT_TESTCASE_SOURCEDIR)

# Tests carry line tables only (-g1) where the build type asks for debug information: a
# failure's backtrace still names each function, file and line, while a test file compiles
# in about a third less time and its precompiled header (which must be built the same way)
# is a fifth smaller. QV_TEST_DEBUG=-g gives them everything again for a debugger session.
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

  # A program, so that it is compiled as the test programs are (-fPIE).
  add_executable(qv_pch_tests "${stub}")
  set_target_properties(qv_pch_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/pch"
    QT_TESTCASE_BUILDDIR "${QV_TESTCASE_BUILDDIR}")
  target_link_libraries(qv_pch_tests PRIVATE qv_config Qt6::Test Qt6::Widgets)
  target_compile_options(qv_pch_tests PRIVATE ${QV_TESTCASE_OPTIONS} ${QV_TEST_DEBUG_OPTIONS})
  target_precompile_headers(qv_pch_tests PRIVATE ${QV_PCH_TESTS_HEADERS})

  # The stub has nothing for moc; its empty moc file would cost a compile on the header.
  set_target_properties(qv_pch_core qv_pch_widgets qv_pch_tests PROPERTIES AUTOMOC OFF)
endif()

# qv_use_pch(<target> core|widgets|tests): the target's files start with that header.
function(qv_use_pch target kind)
  if(QV_PCH)
    target_precompile_headers(${target} REUSE_FROM qv_pch_${kind})
    if(kind STREQUAL "tests")
      target_compile_options(${target} PRIVATE ${QV_TESTCASE_OPTIONS})
    endif()
  endif()
endfunction()
