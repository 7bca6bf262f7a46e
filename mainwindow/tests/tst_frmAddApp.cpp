/*
 * Tests the add-application dialog frmAddApp against a fake program folder. Each test builds a
 * Host, which writes menu files under C:\CC2, a settings file opening with an [APPS] section, and
 * a picture-name list, then rebuilds the registry slots before any dialog exists. The dialog gets
 * its rebuild callback from Host::host(), so a test can count the rebuilds an add asks for. Tests
 * drive the dialog through its widgets and its right-click menu. They check the boxes and file
 * dialogs recorded by qvtest::Prompts, the bytes of the settings file, and the globals giNumApps,
 * gsPoolName and gsPoolFile. Box answers must be set before the click that raises the box.
 */
#include "mainwindow/frmAddApp.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "setspools/AppRegistry.h"
#include "platform/textfile.h"
#include "testsupport/qvtest.h"
#include "testsupport/rightclick.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Settings file that every Host writes; the tests read the dialog's written entries back from it.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

// Turns Latin-1 literals into a QStringList so data rows can be written as brace lists; no
// literals give an empty list.
QStringList list(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* n : texts)
        out << QString::fromLatin1(n);
    return out;
}

// Collects every row's text in row order, so a whole list widget can be compared in one step.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Encodes a 16×16 solid-colour image as BMP bytes in memory, giving a real bitmap to place where a
// file dialog points.
QByteArray bmp()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "BMP");
    return bytes;
}

// A host folder C:\CC2 holding the given menu files, a registry, and the host's picture
// list with a few names.
struct Host {
    // Fake file system seen by the dialog and the settings reader.
    qvtest::ProgramFolder pf;
    // Records each message box and file dialog, and answers them from answers and onFileDialog.
    qvtest::Prompts prompts;
    // Counts calls of the rebuild callback handed to the dialog.
    int rebuilds = 0;

    // Every menu file gets the same one-line body. apps follows "[APPS]" and more follows apps, so
    // more can open further sections such as [SCAN] or [POOLS]. Order matters: gsCC2Path is set
    // before files are written under it, and rebuildSlots runs last so the slot globals match the
    // [APPS] section before a dialog is built.
    Host(const QStringList& mnuFiles, const QByteArray& apps, const QByteArray& more = QByteArray())
    {
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        pf.makeFolder(gsCC2Path);
        for (const QString& f : mnuFiles)
            pf.writeFile(gsCC2Path + QLatin1Char('\\') + f, "#0,A:[a]a;\r\n");
        pf.writeFile(kIni, "[APPS]\r\n" + apps + more);
        // The picture list mixes a normal entry, one with leading blanks and a line with no colon;
        // the proposals rows expect Arrow, SymbolsTool and ToolDD2Box among the names read from
        // it.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Lang.Lst"),
            "_Arrow:Arrow,0\r\n  _SymbolsTool:x\r\n_ToolDD2Box:x\r\nnot a name\r\n");
        appregistry::rebuildSlots();
    }
    // Resets the service globals so one test's handler, paths and slots do not leak into the next.
    ~Host() { resetServiceGlobals(); }

    // The callback counts, then really rebuilds the slots, so giNumApps and gsPoolName reflect a
    // new entry after an add; the second member stays default.
    AddAppHost host()
    {
        return {[this] {
                    ++rebuilds;
                    appregistry::rebuildSlots();
                },
            {}};
    }
    // Raw [APPS] value of "IconPool" + name; the default "-" is returned when the key is absent,
    // which tests read as "not written".
    QString app(const QString& name) const
    {
        return modIniUtil::sGetStringFromIni(
            QStringLiteral("IconPool") + name, QStringLiteral("-"), QStringLiteral("APPS"));
    }
};

}  // namespace

class TestFrmAddApp : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the menu files in C:\CC2, extra settings, the files expected in the unknown
    // list, and the proposed name and picture. For example, CC2DD2.MNU proposes DD2 with
    // ToolDD2Box, while CC2CC2 and CC2 propose an empty name with Arrow.
    void proposals_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<QStringList>("unknown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::newRow("CC2DD2 proposes DD2")
            << list({"fcw32.mnu", "CC2DD2.MNU"}) << QByteArray() << list({"CC2DD2.MNU"}) << "DD2"
            << "ToolDD2Box";
        QTest::newRow("symbols proposes SYM")
            << list({"fcw32.mnu", "symbols.mnu"}) << QByteArray() << list({"symbols.mnu"}) << "SYM"
            << "SymbolsTool";
        QTest::newRow("CC2CC2 proposes nothing")
            << list({"fcw32.mnu", "CC2CC2.mnu"}) << QByteArray() << list({"CC2CC2.mnu"}) << ""
            << "Arrow";
        QTest::newRow("CC2 proposes nothing")
            << list({"fcw32.mnu", "CC2.mnu"}) << QByteArray() << list({"CC2.mnu"}) << ""
            << "Arrow";
        // ScanExclusionList names are separated by "*"; Skip.MNU is left out though listed as
        // skip.mnu, so the match ignores case.
        QTest::newRow("an excluded file in any case is not offered")
            << list({"fcw32.mnu", "Skip.MNU", "symbols.mnu"})
            << QByteArray("[SCAN]\r\nScanExclusionList=skip.mnu*other.mnu\r\n") << list({"symbols.mnu"}) << "SYM"
            << "SymbolsTool";
    }

    void proposals()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, more);
        QFETCH(QStringList, unknown);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        // Every row registers fcw32.mnu as CC2, so that file is the only one in the known list.
        Host h(files, "IconPoolCC2=fcw32.mnu\r\n", more);
        frmAddApp d(h.host());
        // A known row reads as name, tab, file.
        QCOMPARE(items(d.lbKnownMnuFiles), QStringList{QStringLiteral("CC2\tfcw32.mnu")});
        QStringList offered = items(d.lbUnknownMnuFiles);
        // Sorting makes the check independent of the order in which the dialog lists files.
        offered.sort(Qt::CaseInsensitive);
        QCOMPARE(offered, unknown);
        QCOMPARE(d.txtAppName->text(), name);
        QCOMPARE(d.lbIconName->currentItem()->text(), picture);
    }

    // Each row gives the typed name, the start of the first box, and the key written, where empty
    // means nothing is written. For example, "ab" is upper-cased and written as AB.
    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("written");
        QTest::newRow("letters, upper-cased") << "ab"
                                              << "Add New Application?"
                                              << "AB";
        QTest::newRow("digits") << "A1"
                                << "Add New Application?"
                                << "A1";
        // An empty name gets this box first, not the character-rule box.
        QTest::newRow("empty") << ""
                               << "Choose an icon name for this app"
                               << "";
        QTest::newRow("a sign") << "A-B"
                                << "The app name must be 1 to 3 letters (A-Z) or digits (0-9)"
                                << "";
        QTest::newRow("a blank") << "A B"
                                 << "The app name must be 1 to 3 letters (A-Z) or digits (0-9)"
                                 << "";
        // A letter outside A–Z is refused like a sign or a blank.
        QTest::newRow("a letter outside A-Z")
            << QString::fromUtf8("\xC3\x84") << "The app name must be 1 to 3 letters (A-Z) or digits (0-9)"
            << "";
    }

    void names()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, written);
        // new.mnu is the only unregistered file, so it is the one an add writes.
        Host h(list({"fcw32.mnu", "new.mnu"}), "IconPoolCC2=fcw32.mnu\r\n");
        frmAddApp d(h.host());
        d.txtAppName->setText(typed);
        d.txtIconName->setText(QStringLiteral("#Icons\\new.bmp"));
        // One Yes answers the confirmation; refused names never reach it.
        h.prompts.answers = {modPrompt::vbYes};
        d.cmdAdd->click();
        // Without a host library the lookup of the name says so first.
        QStringList texts = h.prompts.texts();
        // The library message is dropped only when it comes first, so box is always matched
        // against the first box of the dialog itself.
        if (!texts.isEmpty() && texts.first() == QLatin1String("Can't load library "))
            texts.removeFirst();
        QVERIFY(!texts.isEmpty());
        QVERIFY2(texts.first().startsWith(box), qPrintable(texts.first()));
        // Refused or empty names must not trigger a rebuild; nothing else is checked for them.
        if (written.isEmpty()) {
            QCOMPARE(h.rebuilds, 0);
            return;
        }
        // The value is the bare menu file name, then ";", then the picture.
        QCOMPARE(h.app(written), QStringLiteral("new.mnu;#Icons\\new.bmp"));
        QCOMPARE(h.rebuilds, 1);
        // After the add, the file moves from the unknown list to the known list under the new
        // name.
        QVERIFY(items(d.lbKnownMnuFiles).contains(written + QStringLiteral("\tnew.mnu")));
        QVERIFY(items(d.lbUnknownMnuFiles).isEmpty());
    }

    // apps is how many entries exist before the add; 51 is the limit. With 51 present, the new
    // name NEW is refused, but A07 is already among A00..A50, so replacing it adds no slot.
    void refusesA52ndApplication_data()
    {
        QTest::addColumn<int>("apps");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("the 51st is added") << 50 << "NEW" << true;
        QTest::newRow("the 52nd is refused") << 51 << "NEW" << false;
        QTest::newRow("a replacement at 51 is no new one") << 51 << "A07" << true;
    }

    void refusesA52ndApplication()
    {
        QFETCH(int, apps);
        QFETCH(QString, name);
        QFETCH(bool, added);
        QByteArray registry;
        // Keys are zero-padded to two digits: i=7 gives "IconPoolA07=a.mnu".
        for (int i = 0; i < apps; ++i)
            registry += "IconPoolA" + QByteArray::number(i).rightJustified(2, '0') + "=a.mnu\r\n";
        Host h(list({"new.mnu"}), registry);
        // Confirms that rebuildSlots counted every written entry before the dialog runs.
        QCOMPARE(giNumApps, qint16(apps));
        frmAddApp d(h.host());
        d.txtAppName->setText(name);
        d.txtIconName->setText(QStringLiteral("Arrow"));
        h.prompts.answers = {modPrompt::vbYes};
        d.cmdAdd->click();
        if (added) {
            QCOMPARE(h.app(name), QStringLiteral("new.mnu;Arrow"));
        } else {
            // The refusal is the only box, so the confirmation never appears.
            QCOMPARE(h.prompts.texts(),
                QStringList{QStringLiteral("There is no room for another application: 51 is the most")});
            QCOMPARE(h.app(name), QStringLiteral("-"));
        }
    }

    void replaceAsksWithTheExclamation()
    {
        // NEW is the second of three entries, so its slot index is 1.
        Host h(list({"fcw32.mnu", "new.mnu"}), "IconPoolCC2=fcw32.mnu\r\nIconPoolNEW=old.mnu\r\nIconPoolZZZ=z.mnu\r\n");
        frmAddApp d(h.host());
        d.txtAppName->setText(QStringLiteral("NEW"));
        d.txtIconName->setText(QStringLiteral("Arrow"));
        h.prompts.answers = {modPrompt::vbYes};
        d.cmdAdd->click();
        // Expected style of the replace question: the system-modal flag plus 52.
        QCOMPARE(h.prompts.boxes.last().style, modPrompt::vbSystemModal + 52);
        // Box lines are separated by CR LF, and each label is followed by a tab.
        QCOMPARE(h.prompts.texts().last(),
            QStringLiteral("REPLACE Existing Application?\r\n\r\nNAME:\tNEW\r\nICON:\tArrow\r\nMNU:\tnew.mnu"));
        // In its place: the slot keeps its position.
        QCOMPARE(gsPoolName[1], QStringLiteral("NEW"));
        QCOMPARE(h.app(QStringLiteral("NEW")), QStringLiteral("new.mnu;Arrow"));
    }

    // Each row gives the known-list row to remove, the answer, the single box expected, and the
    // slot names left, in order.
    void remove_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("left");
        // CC2 is refused before any question, so the answer is never used.
        QTest::newRow("CC2 cannot go") << 0 << int(modPrompt::vbYes) << "Can't remove CC2 - fcw32.mnu"
                                       << list({"CC2", "AB", "ABC", "cc2x"});
        // cc2x is refused too, though it is neither exactly CC2 nor upper case.
        QTest::newRow("cc2 in small letters cannot go")
            << 3 << int(modPrompt::vbYes) << "Can't remove cc2x - x.mnu" << list({"CC2", "AB", "ABC", "cc2x"});
        QTest::newRow("answered No") << 1 << int(modPrompt::vbNo) << "Remove AB - ab.mnu?"
                                     << list({"CC2", "AB", "ABC", "cc2x"});
        // Removing AB leaves ABC, so removal matches the whole key, not a prefix.
        QTest::newRow("only the exact key goes")
            << 1 << int(modPrompt::vbYes) << "Remove AB - ab.mnu?" << list({"CC2", "ABC", "cc2x"});
    }

    void remove()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QString, box);
        QFETCH(QStringList, left);
        Host h(list({"fcw32.mnu", "ab.mnu", "abc.mnu", "x.mnu"}),
            "IconPoolCC2=fcw32.mnu\r\nIconPoolAB=ab.mnu\r\nIconPoolABC=abc.mnu\r\nIconPoolcc2x=x.mnu\r\n");
        frmAddApp d(h.host());
        d.lbKnownMnuFiles->setCurrentRow(row);
        // Only the Remove question uses this answer; refusal boxes ignore it.
        h.prompts.answers = {answer};
        d.cmdRemove->click();
        QCOMPARE(h.prompts.texts(), QStringList{box});
        QStringList names;
        // Reading the slots in index order checks both what remains and that the order is kept.
        for (int k = 0; k < giNumApps; ++k)
            names << gsPoolName[std::size_t(k)];
        QCOMPARE(names, left);
        // Only the question box is checked for its style value of system-modal plus 292.
        if (box.startsWith(QLatin1String("Remove")))
            QCOMPARE(h.prompts.boxes.first().style, modPrompt::vbSystemModal + 292);
    }

    // "Get External Bitmap" and its right-click menu: each way starts the file dialog in its
    // folder, and the bitmap chosen becomes the application's picture, its folder the one
    // the next choice starts in. "Exit" only closes the menu.
    void externalBitmap_data()
    {
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<QString>("way");  // the menu item, or empty for the button's left click
        QTest::addColumn<QString>("folder");  // where the dialog starts, empty when none opens
        QTest::addColumn<QString>("iconName");
        // With no ExternalBmpDir saved, the button starts in the program's Icons folder and stores
        // the full path.
        QTest::newRow("button, the first time: the program's icons")
            << QByteArray() << "" << "C:\\Quorvane\\Icons"
            << "C:\\Quorvane\\Icons\\Pick.bmp";
        QTest::newRow("button: the folder used last")
            << QByteArray("[POOLS]\r\nExternalBmpDir=C:\\Pics\r\n") << "" << "C:\\Pics" << "C:\\Pics\\Pick.bmp";
        // The host's icons are stored relative to the host as "#Icons\..."; the program's QVN
        // Icons keep the full path.
        QTest::newRow("CC2 Icons: the host's icons")
            << QByteArray("[POOLS]\r\nExternalBmpDir=C:\\Pics\r\n") << "popmnuExternalBmpGotoCC2"
            << "C:\\CC2\\Icons"
            << "#Icons\\Pick.bmp";
        QTest::newRow("QVN Icons: the program's icons")
            << QByteArray("[POOLS]\r\nExternalBmpDir=C:\\Pics\r\n") << "popmnuExternalBmpGotoQVN"
            << "C:\\Quorvane\\QVN Icons" << "C:\\Quorvane\\QVN Icons\\Pick.bmp";
        // Exit opens no dialog and changes nothing.
        QTest::newRow("Exit: nothing") << QByteArray("[POOLS]\r\nExternalBmpDir=C:\\Pics\r\n")
                                       << "popmnuExternalBmpExit" << ""
                                       << "";
    }

    void externalBitmap()
    {
        QFETCH(QByteArray, more);
        QFETCH(QString, way);
        QFETCH(QString, folder);
        QFETCH(QString, iconName);
        Host h(list({"fcw32.mnu", "new.mnu"}), "IconPoolCC2=fcw32.mnu\r\n", more);
        // Host does not set these folders, so they are set here for the menu items to go to.
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsIconDir = QStringLiteral("C:\\Quorvane\\QVN Icons");
        // The bitmap exists only in the expected folder, so a dialog opened elsewhere would yield
        // a path that fails to load.
        if (!folder.isEmpty())
            h.pf.writeFile(folder + QStringLiteral("\\Pick.bmp"), bmp());
        // The fake dialog answers with Pick.bmp in whatever folder it was opened in, so the stored
        // name shows that folder.
        h.prompts.onFileDialog = [](const modPrompt::FileDialogCall& call, int*) -> QString {
            return call.folder + QStringLiteral("\\Pick.bmp");
        };
        // Saved setting before any click, so the Exit row can prove it is unchanged.
        const QString setting = modIniUtil::sGetStringFromIni(
            QStringLiteral("ExternalBmpDir"), QStringLiteral("-"), QStringLiteral("POOLS"));
        frmAddApp d(h.host());
        // Showing the dialog and waiting for exposure lets real mouse clicks and the right-click
        // menu reach the widgets.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.cmdGetExternalBmp->isEnabled());
        const QString before = d.txtIconName->text();
        // Picture visibility before the click, compared again in the Exit row.
        const bool pictureShown = d.picApp->isVisible();

        if (way.isEmpty()) {
            QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        } else {
            qvtest::rightClick(d.cmdGetExternalBmp);
            auto* menu = d.findChild<QMenu*>(QStringLiteral("mnuRightClickExternalBmpMenu"));
            QVERIFY(menu);
            QVERIFY(qvtest::clickMenuItem(menu, d.findChild<QAction*>(way)));
            // Choosing an item must close the menu.
            QVERIFY(!menu->isVisible());
        }
        // The dialog stays enabled and visible once the file dialog returns.
        QVERIFY(d.isEnabled());
        QVERIFY(d.isVisible());
        if (folder.isEmpty()) {
            QVERIFY(h.prompts.fileDialogs.isEmpty());
            QCOMPARE(d.txtIconName->text(), before);
            QCOMPARE(d.picApp->isVisible(), pictureShown);
            QCOMPARE(modIniUtil::sGetStringFromIni(
                         QStringLiteral("ExternalBmpDir"), QStringLiteral("-"), QStringLiteral("POOLS")),
                setting);
            return;
        }
        QCOMPARE(h.prompts.fileDialogs.size(), 1);
        QCOMPARE(h.prompts.fileDialogs[0].caption, QStringLiteral("External Bitmap File"));
        QVERIFY(!h.prompts.fileDialogs[0].save);
        QCOMPARE(h.prompts.fileDialogs[0].filter, QStringLiteral("Bitmap (*.bmp)|*.bmp"));
        QCOMPARE(h.prompts.fileDialogs[0].folder, folder);
        QCOMPARE(d.txtIconName->text(), iconName);
        QVERIFY(d.picApp->isVisible());
        // No load error means the picture was found at the path it was stored under.
        for (const QString& text : h.prompts.texts())
            QVERIFY2(!text.startsWith(QLatin1String("Can't load C:")), qPrintable(text));
        // Each way that opens the dialog, menu items included, saves the chosen folder to
        // ExternalBmpDir in [POOLS].
        QCOMPARE(modIniUtil::sGetStringFromIni(
                     QStringLiteral("ExternalBmpDir"), QStringLiteral("-"), QStringLiteral("POOLS")),
            folder);
        // The button starts the next choice where this one was made.
        QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        QCOMPARE(h.prompts.fileDialogs.size(), 2);
        QCOMPARE(h.prompts.fileDialogs[1].folder, folder);
    }

    // An application's entry "IconPool" + name + "=" + menu file + ";" + picture is read
    // by the settings reader (cut at its first "=", the blanks at the value's ends dropped)
    // and the registry (cut at its last "="), both cutting the menu file at its first ";": a
    // menu file named with ";" or "=", or starting with a blank, is refused where it is picked:
    // its row is greyed, no arrow key moves onto it, and a click on it gives one box. The
    // dialog takes nothing of it, and nothing is written. Any other name is written and read
    // back as it was.
    void namesTheEntryCannotReadBackAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("byKey");  // picked with the arrow key, else a click
        QTest::addColumn<QString>("box");  // "" when the file is taken, else the click's box
        // Shared middle part of the ";" and "=" box texts.
        const QString entries = QStringLiteral("the application entries of the settings file read ");
        // Each pair holds a refused file name and the box a click on it gives.
        const QString refused[][2] = {
            {QStringLiteral("Carte;2.mnu"),
                QStringLiteral("\";\" (U+003B) cannot be used: it is in the name of the file Carte;2.mnu, and ")
                    + entries + QStringLiteral("\";\" as the end of the menu file's name.")},
            {QStringLiteral("Carte=2.mnu"),
                QStringLiteral("\"=\" (U+003D) cannot be used: it is in the name of the file Carte=2.mnu, and ")
                    + entries + QStringLiteral("\"=\" as the end of the application's name.")},
            {QStringLiteral(" lead.mnu"),
                QStringLiteral("\" \" (U+0020) cannot start the name of the file  lead.mnu: the settings file drops "
                               "the blanks at the start and end of the values it keeps this name in.")},
        };
        // Every refused name gets one clicked row and one arrow-key row.
        for (const auto& r : refused) {
            QTest::addRow("%s, clicked", qPrintable(r[0])) << r[0] << false << r[1];
            QTest::addRow("%s, by the arrow key", qPrintable(r[0])) << r[0] << true << r[1];
        }
        // Accepted names: a blank inside, a non-ASCII letter, and brackets with "#".
        QTest::newRow("Moulin 2") << "Moulin 2.mnu" << false << QString();
        QTest::newRow("Château") << "Château.mnu" << false << QString();
        QTest::newRow("a pool line's marks") << "Puits[1] #2.mnu" << false << QString();
        QTest::newRow("a blank inside, by the arrow key") << "Moulin 2.mnu" << true << QString();
    }
    void namesTheEntryCannotReadBackAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(bool, byKey);
        QFETCH(QString, box);
        // Another menu file beside it, picked first.
        Host h(QStringList{QStringLiteral("fcw32.mnu"), QStringLiteral("other.mnu"), file}, "IconPoolCC2=fcw32.mnu\r\n");
        frmAddApp d(h.host());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QListWidget* menus = d.lbUnknownMnuFiles;
        // Clicks the centre of the row with exactly this name, and fails if that name is not
        // listed exactly once.
        const auto clickRow = [menus](const QString& name) {
            const QList<QListWidgetItem*> found = menus->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(
                menus->viewport(), Qt::LeftButton, Qt::NoModifier, menus->visualItemRect(found.first()).center());
        };
        // The dialog opens on a menu file it can take, with no box.
        QVERIFY(menus->currentItem());
        // When the file is refused, the dialog must not open on it.
        if (!box.isEmpty())
            QCOMPARE(menus->currentItem()->text(), QStringLiteral("other.mnu"));
        clickRow(QStringLiteral("other.mnu"));
        QCOMPARE(menus->currentItem()->text(), QStringLiteral("other.mnu"));
        // Picking other.mnu proposes OTH, its first three letters in upper case.
        QCOMPARE(d.txtAppName->text(), QStringLiteral("OTH"));
        QCOMPARE(h.prompts.boxes.size(), 0);
        // Snapshot of the settings file, to prove that a refusal writes nothing.
        const QByteArray before = h.pf.readFile(kIni);
        if (byKey) {
            // The unknown list holds only other.mnu and the file, so one press toward the file's
            // row reaches it, whichever side it is on.
            const int row = menus->row(menus->findItems(file, Qt::MatchExactly).value(0));
            QTest::keyClick(menus, row > menus->currentRow() ? Qt::Key_Down : Qt::Key_Up);
        } else {
            clickRow(file);
        }
        if (!box.isEmpty()) {
            // The arrow key skips the greyed row without a box; a click gives exactly one box.
            QCOMPARE(h.prompts.texts(), byKey ? QStringList() : QStringList{box});
            if (!byKey)
                QCOMPARE(h.prompts.boxes.first().title, QStringLiteral("Bad Character"));
            // Not taken: the row picked before stays, with its name, and it alone is selected.
            QCOMPARE(menus->currentItem()->text(), QStringLiteral("other.mnu"));
            // Selection and the current row must agree, with only the earlier row selected.
            QCOMPARE(menus->selectedItems(), QList<QListWidgetItem*>{menus->currentItem()});
            QCOMPARE(d.txtAppName->text(), QStringLiteral("OTH"));
            QCOMPARE(h.pf.readFile(kIni), before);
            QCOMPARE(h.rebuilds, 0);
            return;
        }
        // An accepted file becomes the current row without any box.
        QCOMPARE(menus->currentItem()->text(), file);
        QCOMPARE(h.prompts.boxes.size(), 0);
        d.txtAppName->setText(QStringLiteral("NEW"));
        d.txtIconName->setText(QStringLiteral("#Icons\\new.bmp"));
        h.prompts.answers = {modPrompt::vbYes};
        d.cmdAdd->click();
        // Written as picked, and read back so by the registry and the settings reader.
        QVERIFY2(h.pf.readFile(kIni).contains(
                     plat::toCp1252(QStringLiteral("IconPoolNEW=") + file + QStringLiteral(";#Icons\\new.bmp\r\n"))),
            h.pf.readFile(kIni).constData());
        QCOMPARE(h.rebuilds, 1);
        // Two slots, CC2 and NEW; NEW's slot holds the host folder joined to the file name.
        QCOMPARE(giNumApps, qint16(2));
        QCOMPARE(gsPoolName[1], QStringLiteral("NEW"));
        QCOMPARE(gsPoolFile[1], QStringLiteral("C:\\CC2\\") + file);
        // The registry's splitters must return the menu file and the picture exactly as written.
        QCOMPARE(appregistry::menuFileOfValue(h.app(QStringLiteral("NEW"))), file);
        QCOMPARE(appregistry::picturePartOfValue(h.app(QStringLiteral("NEW"))), QStringLiteral("#Icons\\new.bmp"));
    }

    // The picture chosen with "Get External Bitmap" goes into the entry after the ";": one
    // whose path holds "=" is refused, and neither the picture nor the folder is taken.
    void anExternalBitmapTheEntryCannotReadBackIsRefused()
    {
        Host h(list({"fcw32.mnu", "new.mnu"}), "IconPoolCC2=fcw32.mnu\r\n");
        // The folder name holds "=", which the entry reader takes as the end of the application's
        // name.
        h.pf.writeFile(QStringLiteral("C:\\Pics=1\\Pick.bmp"), bmp());
        // The fake dialog returns this path whatever folder it was opened in.
        h.prompts.onFileDialog
            = [](const modPrompt::FileDialogCall&, int*) { return QStringLiteral("C:\\Pics=1\\Pick.bmp"); };
        frmAddApp d(h.host());
        const QString before = d.txtIconName->text();
        const QByteArray settings = h.pf.readFile(kIni);
        // Boxes shown while the dialog is built are cleared, so only the click's boxes count.
        h.prompts.boxes.clear();
        QTest::mouseClick(d.cmdGetExternalBmp, Qt::LeftButton);
        // Exactly one box, and it names the folder, not the file.
        QCOMPARE(h.prompts.texts(),
            QStringList{QStringLiteral("\"=\" (U+003D) cannot be used: it is in the name of the folder C:\\Pics=1, and "
                                       "the application entries of the settings file read \"=\" as the end of the "
                                       "application's name.")});
        QCOMPARE(d.txtIconName->text(), before);
        // The settings file is unchanged, so neither the picture nor ExternalBmpDir was written.
        QCOMPARE(h.pf.readFile(kIni), settings);
        QVERIFY(d.isEnabled());
    }

    void escAndF9Close_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("F9") << int(Qt::Key_F9);
    }

    void escAndF9Close()
    {
        QFETCH(int, key);
        Host h(list({"fcw32.mnu"}), "IconPoolCC2=fcw32.mnu\r\n");
        frmAddApp d(h.host());
        d.show();
        // The key goes to the dialog itself, not to a child widget.
        QTest::keyClick(&d, Qt::Key(key));
        QVERIFY(!d.isVisible());
        // Both keys close the dialog as rejected, never accepted.
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates the application object the widgets need; the moc include is required because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestFrmAddApp)
#include "tst_frmAddApp.moc"
