#pragma once

// The register of a test program's tests, filled by testmain.h's QTEST_MAIN and read by
// testmain.cpp's main(). Free of Qt.
namespace qvtest {

using TestMain = int (*)(int argc, char* argv[]);

// Records a test: the folder's label, the test file (__FILE__) and the class. Returns true
// so that it can initialise a static.
bool registerTestMain(const char* label, const char* file, const char* testClass, TestMain main);

}  // namespace qvtest
