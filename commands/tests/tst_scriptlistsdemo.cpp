// The script list on a copy of the demo host: scan its scripts, arrange them into two sub
// menus with a separator, write the fragment into a copy of a host menu file and read it
// back as the set reader does.
#include "commands/tests/listwindowfixture.h"

#include "commands/core/ScriptList.h"
#include "setspools/core/MenuFile.h"

#include "platform/winpath.h"

#include <QDirIterator>
#include <QFile>

namespace {

QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

using namespace scriptlist;

const QString kSource = QStringLiteral(QV_SOURCE_DIR);

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    plat::invalidateDirCache();
}

}  // namespace

class TestScriptListsDemo : public QObject
{
    Q_OBJECT

private slots:
    void fragmentIntoADemoMenuFile()
    {
        ListWindows lw;
        copyTree(kSource + QStringLiteral("/demo/CC2"), lw.pf.driveC() + QStringLiteral("/CC2"));
        const QString mnu = QStringLiteral("C:\\CC2\\fcw32.mnu");
        const QByteArray before = lw.pf.readFile(mnu);
        const menufile::MenuFile old = menufile::parseMenuFile(before);
        QVERIFY(!old.buttonLines.isEmpty());

        frmScriptCommandsList* w = lw.open(true);
        ListWindows::button(w, "cmdScanForScripts")->click();
        QCOMPARE(ListWindows::column(w, colName), L({"Legend", "Trees", "Village"}));
        QCOMPARE(
            ListWindows::column(w, colScriptPath), L({"#Scripts\\Legend", "#Scripts\\Trees", "#Scripts\\Village"}));

        // Trees and Legend in sub menu Nature with its separator ticked, Village in Places;
        // Nature comes first by its order, its items by their labels.
        Spread& s = w->spread();
        s.SetText(colSubMenu, 1, QStringLiteral("Nature"));
        s.SetText(colSubMenu, 2, QStringLiteral("Nature"));
        s.SetText(colSubMenu, 3, QStringLiteral("Places"));
        s.SetText(colDescription, 1, QStringLiteral("Map &Legend"));
        s.SetText(colDescription, 2, QStringLiteral("&Trees"));
        s.SetText(colDescription, 3, QStringLiteral("&Village"));
        ListWindows::clickCell(w, colSep, 2);
        for (int i = 0; i < 3; ++i)
            ListWindows::clickCell(w, colOrder, 1);  // 99 -> 0 -> 1 -> 2
        QCOMPARE(ListWindows::column(w, colOrder), L({"2", "2", "99"}));
        QCOMPARE(ListWindows::column(w, colSep), L({"1", "1", ""}));

        lw.prompts.onFileDialog = [&](const modPrompt::FileDialogCall& call, int*) {
            return call.filter.startsWith(QLatin1String("CC2 Menu")) ? mnu : QString();
        };
        lw.prompts.answers = {modPrompt::vbNo};  // keep the file, append the fragment
        ListWindows::button(w, "cmdWriteMenuFragment")->click();
        QCOMPARE(lw.prompts.texts(), L({"Delete C:\\CC2\\fcw32.mnu before writing to it?"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Script Commands List - C:\\CC2\\fcw32.mnu"));

        const plat::Result<menufile::MenuFile> read = menufile::readMenuFile(mnu);
        QVERIFY(read);
        QCOMPARE(read.value().buttonLines, old.buttonLines);
        QCOMPARE(read.value().topLines, old.topLines);
        const QStringList fragment
            = L({"Scripts:", "Nature>:", " &Trees:|ScriptM #Scripts\\Trees;", " Map &Legend:|ScriptM #Scripts\\Legend;",
                "--------------:", "Places>:", " &Village:|ScriptM #Scripts\\Village;"});
        QCOMPARE(read.value().bottomLines.mid(0, old.bottomLines.size()), old.bottomLines);
        QCOMPARE(read.value().bottomLines.mid(old.bottomLines.size()), fragment);
        QCOMPARE(lw.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\fcw32.mnu")), before);
    }
};

QTEST_MAIN(TestScriptListsDemo)
#include "tst_scriptlistsdemo.moc"
