// libFuzzer target of the RTF reader and writer.
//
//   CXX=clang++ cmake -S . -B build-fuzz -DQV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build-fuzz --target fuzz_rtf -j4
//   mkdir -p build-fuzz/corpus
//   build-fuzz/fuzz/fuzz_rtf -max_total_time=60 -max_len=65536 build-fuzz/corpus fuzz/seeds/rtf
//
// Any input must read without a crash or sanitizer report, and what was read must write
// and read back to the same text.
#include "services/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const rtf::Document doc = rtf::parse(input);
    if (doc.paragraphs.isEmpty())
        __builtin_trap();
    const rtf::Document again = rtf::parse(rtf::write(doc));
    if (again.plainText() != doc.plainText())
        __builtin_trap();

    // As a string, the way the message window receives its text.
    rtf::parse(QStringView(QString::fromUtf8(input)));

    QTextDocument text;
    rtf::toTextDocument(doc, text);
    rtf::write(rtf::fromTextDocument(text));
    rtf::plainText(text);
    return 0;
}
