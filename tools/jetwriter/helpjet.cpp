// helpjet <folder> <out.mdb>: writes the help's two tables, read from tHelp.xml and
// tHelpContent.xml in the folder, into a Jet 4 file, so that the help can be read from
// either form.
#include "tools/jetwriter/HelpJet.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString error;
    if (args.size() != 3)
        error = QStringLiteral("usage: helpjet <folder of tHelp.xml and tHelpContent.xml> <out.mdb>");
    else
        error = helpjet::write(args.at(1), args.at(2));
    if (error.isEmpty())
        return 0;
    std::fprintf(stderr, "helpjet: %s\n", qPrintable(error));
    return 1;
}
