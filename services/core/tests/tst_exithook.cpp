// A library's exit() ends an armed program through its handler; a write to a connection its
// peer closed (the X server gone under a box) fails instead of killing the program before
// that end has run.
#include "services/core/exithook.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

class TestExitHook : public QObject
{
    Q_OBJECT
private slots:
    void aBrokenConnectionEndsThroughTheHandler()
    {
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        // No reader is left anywhere.
        ::close(fds[0]);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            services::setForeignExitHandler([](int) {});
            services::armForeignExit();
            // The peer is gone: the write fails, and the program ends as the display's loss
            // ends it, through exit().
            const char byte = 'x';
            const ssize_t n = ::write(fds[1], &byte, 1);
            std::exit(n < 0 ? 3 : 4);
        }
        ::close(fds[1]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
    }
};

QTEST_MAIN(TestExitHook)
#include "tst_exithook.moc"
