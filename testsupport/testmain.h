#pragma once

// The test files of a folder are compiled together, in batches, into one program (see
// cmake/QvTesting.cmake): reading the Qt headers once per batch rather than once per file
// is most of the build's time. Each file still ends in QTEST_MAIN (or its GUILESS and
// APPLESS forms) as a lone test would. Included before every file of a batch, this header
// turns that main() into a function registered under the file's name; the program's one
// main() (testmain.cpp) runs the test named on its command line, so every class stays a
// test of its own, in a process of its own, with the application and the name it had.
// Each file is compiled inside a namespace of its own.

#include "testsupport/testregistry.h"

#include <QTest>

#ifndef QTEST_MAIN_WRAPPER
#error "QtTest no longer builds its main() through QTEST_MAIN_WRAPPER: update testsupport/testmain.h"
#endif

// The same steps as QtTest's own main(), in a function of the test's own name.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    static int qvTestMain_##TestObject(int argc, char* argv[])                                                         \
    {                                                                                                                  \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] static const bool qvTestRegistered_##TestObject                                                   \
        = qvtest::registerTestMain(QV_TEST_LABEL, __FILE__, #TestObject, &qvTestMain_##TestObject);

// Q_DECLARE_METATYPE inside a test file's namespace: the declaration Qt needs belongs in
// the global namespace, so it is made there, of an alias the file's namespace resolves.
#define QV_TEST_DECLARE_METATYPE(NS, TYPE, N) QV_TEST_DECLARE_METATYPE_(NS, TYPE, N)
#define QV_TEST_DECLARE_METATYPE_(NS, TYPE, N)                                                                         \
    using QvTestMetaType##N = TYPE;                                                                                    \
    }                                                                                                                  \
    Q_DECLARE_METATYPE_IMPL(NS::QvTestMetaType##N)                                                                     \
    namespace NS {
