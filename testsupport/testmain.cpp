#include "testsupport/testregistry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ftw.h>

// Free of Qt, so that it compiles in a moment; it is compiled once and linked into every
// test program.

namespace {

struct Registered {
    std::string label;
    std::string file;  // base name without extension: "tst_pefile"
    std::string testClass;
    qvtest::TestMain main;
};

std::vector<Registered>& registry()
{
    static std::vector<Registered> tests;
    return tests;
}

std::string baseName(const char* path)
{
    std::string name(path);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

void listTests(const char* program)
{
    std::fprintf(stderr, "Usage: %s <test> [QtTest options and functions]\nTests in this program:\n", program);
    for (const auto& t : registry())
        std::fprintf(stderr, "  %s_%s  (%s)\n", t.label.c_str(), t.file.c_str(), t.testClass.c_str());
}

// Each test runs with a temporary folder of its own (TMPDIR), removed when it ends. What a
// program puts in the temporary folder is then the test's alone: above all the local socket
// of the one running help viewer, which a viewer the test starts would otherwise share with a
// viewer the user runs on the same display (offscreen, as the tests' viewers are), and so
// reach it. The folder the test was given stays in QV_TEST_GIVEN_TMPDIR, for the check of this.
class PrivateTempFolder
{
public:
    PrivateTempFolder()
    {
        const char* given = std::getenv("TMPDIR");
        const std::string outer = given && *given ? given : "/tmp";
        // Short: a local socket's path has room for some hundred characters only.
        std::string name = outer + "/qvt.XXXXXX";
        if (!mkdtemp(name.data())) {
            std::fprintf(
                stderr, "No temporary folder of the test's own in %s: the test runs without one\n", outer.c_str());
            return;
        }
        m_folder = name;
        setenv("QV_TEST_GIVEN_TMPDIR", outer.c_str(), 1);
        setenv("TMPDIR", m_folder.c_str(), 1);
    }
    ~PrivateTempFolder()
    {
        // Whatever the test left there goes too; what cannot be removed stays.
        const auto remove = [](const char* path, const struct stat*, int, struct FTW*) {
            std::remove(path);
            return 0;
        };
        if (!m_folder.empty())
            nftw(m_folder.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS);
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

private:
    std::string m_folder;
};

}  // namespace

bool qvtest::registerTestMain(const char* label, const char* file, const char* testClass, TestMain main)
{
    registry().push_back({label, baseName(file), testClass, main});
    return true;
}

// <program> <test> [arguments...], the test named as ctest names it ("platform_tst_pefile"),
// by its file ("tst_pefile") or by its class ("TestPeFile").
int main(int argc, char* argv[])
{
    if (argc < 2) {
        listTests(argv[0]);
        return 2;
    }
    const std::string wanted(argv[1]);
    for (const auto& t : registry()) {
        if (wanted != t.label + '_' + t.file && wanted != t.file && wanted != t.testClass)
            continue;
        // The test sees the command line a program of its own would have had: QtTest's
        // options, and a program name that gives the application its name as before.
        std::string program(argv[0]);
        const auto slash = program.find_last_of('/');
        program.erase(slash == std::string::npos ? 0 : slash + 1);
        program += t.label + '_' + t.file;
        std::vector<char*> args;
        args.push_back(program.data());
        for (int i = 2; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        const PrivateTempFolder temporary;
        return t.main(argc - 1, args.data());
    }
    std::fprintf(stderr, "%s: no test named '%s'\n", argv[0], argv[1]);
    listTests(argv[0]);
    return 2;
}
