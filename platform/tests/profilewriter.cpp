// A second writer of one settings file, for the test that two processes writing it at the
// same time lose no key: qv_profile_writer <settings file, Windows form> <prefix> <count>
// writes <prefix>0=0 ... into section [KEYS], one write a key. Exit status 1 when a write
// failed.
#include "platform/profile.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        if (!plat::profile::writeString(args.at(1), QStringLiteral("KEYS"), args.at(2) + n, n).ok())
            return 1;
    }
    return 0;
}
