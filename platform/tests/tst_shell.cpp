// The desktop's text editor as the real shell finds it on the search path: none at all
// (a bare machine), or one that is there and gets the file's path on this machine.
#include "platform/shell.h"
#include "platform/winpath.h"

#include "testsupport/startedprograms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The search path of the process set to one folder while the object lives.
class SearchPath
{
public:
    explicit SearchPath(const QString& folder) : m_old(qgetenv("PATH")) { qputenv("PATH", folder.toLocal8Bit()); }
    ~SearchPath() { qputenv("PATH", m_old); }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    QByteArray m_old;
};

}  // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void noTextEditorOnTheMachine()
    {
        QTemporaryDir bin;
        QTemporaryDir files;
        const QString text = files.filePath(QStringLiteral("today.Log"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const SearchPath path(bin.path());
        plat::DesktopShell shell;
        QVERIFY(!shell.hasTextEditor());
        QVERIFY(!shell.openInTextEditor(plat::toWindows(text)));
    }

    void aTextEditorGetsTheFile()
    {
        QTemporaryDir bin;
        QTemporaryDir files;
        const QString text = files.filePath(QStringLiteral("today.Log"));
        const QString seen = files.filePath(QStringLiteral("seen"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A stand-in editor that writes down what it was asked to open, under the name
        // looked for first, so that an editor the machine has in /usr/bin never comes before it.
        QFile editor(bin.filePath(QStringLiteral("gnome-text-editor")));
        QVERIFY(editor.open(QIODevice::WriteOnly));
        editor.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + seen.toLocal8Bit() + ".part\" && mv \"" + seen.toLocal8Bit()
            + ".part\" \"" + seen.toLocal8Bit() + "\"\n");
        editor.close();
        QVERIFY(editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const SearchPath path(bin.path() + QStringLiteral(":/bin:/usr/bin"));
        // The desktop's shell, and the editor it starts ends with the test by its process id.
        const qvtest::StartedPrograms started(files.filePath(QStringLiteral("editor.out")), {bin.path()});
        plat::Shell& shell = plat::shell();
        QVERIFY(shell.hasTextEditor());
        QVERIFY(shell.openInTextEditor(plat::toWindows(text)));
        QCOMPARE(started.started().size(), 1);
        QTRY_VERIFY(QFile::exists(seen));
        QFile got(seen);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(got.readAll()), text);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
