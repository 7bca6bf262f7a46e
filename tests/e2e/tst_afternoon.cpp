// A user's afternoon with Quorvane, end to end: the program started as the executable starts
// it (modMain::Main) on a copy of the demo host, first as a first run, then again. Between the
// two starts the user works only through the window's own widgets and menu items: looks at a
// button of the City designer's set, loads the CC2 set over it, drags pool pictures onto bars
// and a button from one bar to another, edits a button in the Button Info panel, drags a
// button onto the trash, saves the set and closes the window. After the second start the
// user edits again, meets a save refused (the host's file made read-only), saves once it is
// writable, and restores the backup twice, the second restore undoing the first. What the
// host's menu file, the backup, the next start and the log hold afterwards is what the user
// relies on.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/modMainStartup.h"

#include "buttonedit/core/globals.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dragprotocol.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/frmAbout.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"
#include "tests/e2e/installation.h"

#include "platform/screen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using e2e::Installation;
using e2e::kHost;
using e2e::dragFromBar;
using e2e::dragFromPool;
using e2e::nativeBytes;

const QString kMenu = QStringLiteral("C:\\CC2\\fcw32.mnu");
const QString kSetBackup = QStringLiteral("C:\\Quorvane\\Backup\\fcw32.mnu");
const QString kFirstRunBackup = QStringLiteral("C:\\CC2\\QVN Backup\\mnu\\fcw32.mnu");
const QString kExpected = QStringLiteral(QV_TEST_DATA_DIR "/fcw32-afternoon.mnu");

// A line as a message shows it: its bytes as the host's code page reads them, a line end
// that is not CR-LF made visible.
QString shownLine(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    else if (!line.isEmpty())
        line += "<no CR>";
    return QString::fromLatin1(line);
}

// Line i of a file split at its line feeds, quoted; after the last line end, the file's end;
// past it, no line.
QString quoted(const QList<QByteArray>& lines, qsizetype i)
{
    if (i >= lines.size())
        return QStringLiteral("no line");
    if (i == lines.size() - 1 && lines[i].isEmpty())
        return QStringLiteral("the file's end");
    return u'"' + shownLine(lines[i]) + u'"';
}

// The differences of two menu files, line by line, each naming the file and the line:
// 'fcw32.mnu line 17: expected "..." but saved "..."'.
QString lineDifferences(const QString& name, const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    QStringList out;
    for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i) {
        if (i < want.size() && i < got.size() && want[i] == got[i])
            continue;
        out << QStringLiteral("%1 line %2: expected %3 but saved %4")
                   .arg(name)
                   .arg(i + 1)
                   .arg(quoted(want, i), quoted(got, i));
    }
    // A lost block names its first lines; the count says how far it goes.
    constexpr qsizetype kShown = 12;
    if (out.size() > kShown) {
        const qsizetype more = out.size() - kShown;
        out.resize(kShown);
        out << QStringLiteral("... and %1 more differing lines").arg(more);
    }
    return out.join(u'\n');
}

// The BMP keys of a bar's buttons, "LINE,PLINE,|,ARC" (a separator as "|").
QString keysOf(const IconBar& bar)
{
    QStringList keys;
    const IconBarModel& m = bar.model();
    for (int i = 1; i <= m.ButtonCount(); ++i)
        keys << ButtonTag(m.element(i)->tag).value(u"BMP");
    return keys.join(u',');
}

QString panelText(frmMain& form, const char* name)
{
    auto* label = form.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no panel %1>").arg(QLatin1String(name));
}

// The pool picture whose key is key, by its index in the view.
qint32 poolIndex(const ImageView& view, const QString& key)
{
    for (qint32 i = 1; i <= view.ImageCount(); ++i)
        if (view.sGetImgKey(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// A point on a bar's surface past its last button: a drop there appends.
QPoint pastTheEnd(const IconBar& bar)
{
    const QRect last = bar.elementRect(bar.ButtonCount(), false);
    return bar.width() > bar.height() ? QPoint((last.right() + bar.width()) / 2, bar.height() / 2)
                                      : QPoint(bar.width() / 2, (last.bottom() + bar.height()) / 2);
}

QLineEdit* box(frmMain& form, const char* name) { return form.findChild<QLineEdit*>(QLatin1String(name)); }

void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// What a start shows: the set and pool, every bar's buttons, the pool's pictures.
struct Shown {
    qint16 set = -1;
    qint16 pool = -1;
    QString setPanel;
    QString poolPanel;
    QStringList bars;
    QStringList pictures;

    static Shown of(frmMain& form)
    {
        Shown s;
        s.set = giCurSet;
        s.pool = giCurPool;
        s.setPanel = panelText(form, "MnuFile");
        s.poolPanel = panelText(form, "PoolFile");
        for (IconBar* bar : form.cc2IconBar)
            s.bars << keysOf(*bar);
        const ImageView& view = *form.pools().PoolImageView;
        for (qint32 i = 1; i <= view.ImageCount(); ++i)
            s.pictures << view.sGetImgKey(i);
        return s;
    }
};

}  // namespace

class TestAfternoon : public QObject
{
    Q_OBJECT
private slots:
    void aUsersAfternoon();
    void theDemoAsANewcomerMeetsIt();
};

void TestAfternoon::aUsersAfternoon()
{
    Installation inst;
    QVERIFY2(inst.pf.readFile(kHost + QStringLiteral("\\fcwlang.dll")).startsWith("MZ"), "the demo host is not built");
    const QByteArray original = inst.pf.readFile(kMenu);
    QVERIFY(original.startsWith("#CC2 MENU FILE"));

    // --- the first start: a first run ------------------------------------------------------
    frmMain* form = inst.start();
    QVERIFY(form);
    // The first run greets the user once and opens the help's overview.
    QCOMPARE(inst.prompts.texts(),
        QStringList({QStringLiteral("You may want to scan for new icons right away.\r\n\r\n"
                                    "In the Pools menu, choose 'Scan for new Pool icons'.")}));
    QCOMPARE(inst.pf.readFile(kFirstRunBackup), original);
    inst.prompts.boxes.clear();

    // A look at the City designer's set first, as a custom set in place of the CC2 set the
    // first start shows: its fractal line in the Button Info panel.
    QCOMPARE(giCurSet, qint16(0));
    const auto replaceBars = [](QDialog& d) {
        auto* question = qobject_cast<frmQuestion*>(&d);
        QVERIFY(question);
        question->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
    QStringList closedMessages;
    inst.next = [&replaceBars, &closedMessages](QDialog& d) {
        // The set names pictures the demo host lacks; the user reads the list and closes it.
        if (d.objectName() == QLatin1String("frmMessage")) {
            closedMessages << d.windowTitle();
            QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("cmdBtn(0)")), Qt::LeftButton);
            return;
        }
        auto* picker = qobject_cast<frmDir*>(&d);
        if (!picker) {
            replaceBars(d);
            return;
        }
        picker->SetDir(kHost);
        picker->SelectFile(QStringLiteral("city.mnu"));
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
    auto* custom = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(52)"));
    QVERIFY(custom);
    QTest::mouseClick(custom, Qt::LeftButton);
    QCOMPARE(giCurSet, qint16(52));
    QCOMPARE(closedMessages, QStringList({QStringLiteral("Missing Pictures")}));
    IconBar& fractals = *form->cc2IconBar[5];
    QTest::mouseClick(&fractals, Qt::LeftButton, Qt::NoModifier, fractals.elementRect(1, false).center());
    QCOMPARE(box(*form, "txtTooltip")->text(), QStringLiteral("Fractal Line"));

    // The CC2 set, by its button, read again in place of what the bars show.
    inst.next = replaceBars;
    auto* cc2 = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(0)"));
    QVERIFY(cc2);
    QTest::mouseClick(cc2, Qt::LeftButton);
    inst.next = nullptr;
    QCOMPARE(giCurSet, qint16(0));
    // The panel shows a button of the CC2 set, the one it would edit, not City's.
    const IconBarModel& shownBar = form->cc2IconBar[giCurIconBar]->model();
    const ButtonTag shownTag(shownBar.CurrentButtonTag());
    QCOMPARE(box(*form, "txtPosition")->text(), shownTag.value(u"POS"));
    QCOMPARE(box(*form, "txtTooltip")->text(), shownTag.value(u"TIP"));
    QCOMPARE(box(*form, "txtCommand")->text(), shownTag.value(u"CMD"));
    QCOMPARE(panelText(*form, "MnuFile"), QStringLiteral("IconBar Set: C:\\CC2\\fcw32.mnu"));
    IconBar& symbols = *form->cc2IconBar[5];
    IconBar& catalog = *form->cc2IconBar[7];
    QCOMPARE(keysOf(symbols), QStringLiteral("Compass,Scale,Legend,Border"));
    QCOMPARE(keysOf(catalog), QStringLiteral("SYMBOL,Separator,Forest,House"));
    QVERIFY(symbols.isVisible() && catalog.isVisible());

    // Three pictures of the ALL pool onto two bars.
    QCOMPARE(giCurPool, qint16(51));
    ImageView& pool = *form->pools().PoolImageView;
    for (const char* key : {"CASTLE", "WELL", "TOWER"})
        QVERIFY2(poolIndex(pool, QLatin1String(key)) > 0, key);
    QVERIFY(dragFromPool(pool, poolIndex(pool, QStringLiteral("CASTLE")), &symbols, pastTheEnd(symbols)));
    QVERIFY(dragFromPool(pool, poolIndex(pool, QStringLiteral("WELL")), &catalog, pastTheEnd(catalog)));
    QVERIFY(dragFromPool(pool, poolIndex(pool, QStringLiteral("TOWER")), &catalog, pastTheEnd(catalog)));
    QCOMPARE(keysOf(symbols), QStringLiteral("Compass,Scale,Legend,Border,Castle"));
    QCOMPARE(keysOf(catalog), QStringLiteral("SYMBOL,Separator,Forest,House,Well,Tower"));
    QCOMPARE(pool.ImageCount(), 70);  // a pool gives its pictures and keeps them

    // The legend moves from the symbols bar to the end of the catalog bar.
    QCOMPARE(dragFromBar(symbols, 3, &catalog, pastTheEnd(catalog)), Qt::MoveAction);
    QCOMPARE(keysOf(symbols), QStringLiteral("Compass,Scale,Border,Castle"));
    QCOMPARE(keysOf(catalog), QStringLiteral("SYMBOL,Separator,Forest,House,Well,Tower,Legend"));

    // The mountains button of bar 3, edited in split mode: the tooltip, the left-click
    // command and the right-click menu.
    IconBar& terrain = *form->cc2IconBar[3];
    QTest::mouseClick(&terrain, Qt::LeftButton, Qt::NoModifier, terrain.elementRect(1, false).center());
    QCOMPARE(box(*form, "txtPosition")->text(), QStringLiteral("300"));
    auto* split = form->findChild<QPushButton*>(QStringLiteral("cmdSplitCommandLines"));
    QTest::mouseClick(split, Qt::LeftButton);
    QVERIFY(box(*form, "txtCommand2")->isVisible());
    QCOMPARE(box(*form, "txtCommand")->text(), QStringLiteral("CATALOG Symbols\\Terrain.fsc;INSSYM Mountain"));
    QCOMPARE(box(*form, "txtCommand2")->text(), QStringLiteral("|CMENU System\\Symbols.mnc"));
    retype(box(*form, "txtTooltip"), QStringLiteral("Mountain Range"));
    retype(box(*form, "txtCommand"), QStringLiteral("CATALOG Symbols\\Terrain.fsc;INSSYM Peak"));
    retype(box(*form, "txtCommand2"), QStringLiteral("|CMENU System\\Draw.mnc"));
    QVERIFY(terrain.Changed());

    // The measuring button of bar 2 goes to the trash.
    IconBar& view = *form->cc2IconBar[2];
    QCOMPARE(keysOf(view), QStringLiteral("ZOOMIN,ZOOMOUT,ZOOMALL,PAN,REDRAW,Separator,GRID,SNAP,MEASURE"));
    auto* trash = form->findChild<QWidget*>(QStringLiteral("picTrash(0)"));
    QVERIFY(trash && trash->isVisible());
    dragFromBar(view, 9, trash, trash->rect().center());
    QCOMPARE(keysOf(view), QStringLiteral("ZOOMIN,ZOOMOUT,ZOOMALL,PAN,REDRAW,Separator,GRID,SNAP"));
    QVERIFY(view.Changed());

    // The set saved over the host's own file: the save dialog is locked to it.
    inst.next = [](QDialog& d) {
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), QStringLiteral("fcw32.mnu"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
    form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    inst.next = nullptr;
    for (IconBar* bar : form->cc2IconBar)
        QVERIFY(!bar->Changed());
    QCOMPARE(inst.prompts.texts(), QStringList());

    // The window's own placement, then the close.
    form->showNormal();
    form->setGeometry(40, 30, 700, 520);
    QCoreApplication::processEvents();
    const QRect placement = form->geometry();
    const Shown before = Shown::of(*form);
    QVERIFY(form->close());
    QCOMPARE(inst.exits.calls, 1);
    inst.ended();

    // --- the saved file ----------------------------------------------------------------------
    // fcw32-afternoon.mnu is the demo host's fcw32.mnu with this afternoon's edits and nothing
    // else: bar 2's measuring button (line 40 of the original) gone; line 40 the mountains'
    // edit; lines 63-65 the symbols bar without the legend and with the castle (its #501 keeps
    // its picture file, Icons\Scale.bmp, although the host's library holds a SCALE); lines
    // 69-71 the catalog bar's well, tower and legend. Every other line is the original's, byte
    // for byte.
    const QByteArray saved = inst.pf.readFile(kMenu);
    const QString differences = lineDifferences(QStringLiteral("fcw32.mnu"), nativeBytes(kExpected), saved);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QCOMPARE(inst.pf.readFile(kSetBackup), original);
    QCOMPARE(inst.pf.readFile(kFirstRunBackup), original);

    // --- the next start --------------------------------------------------------------------
    form = inst.start();
    QVERIFY(form);
    QCOMPARE(inst.prompts.texts(), QStringList());
    const Shown after = Shown::of(*form);
    QCOMPARE(after.set, before.set);
    QCOMPARE(after.pool, before.pool);
    // The same file; the save dialog's picker spelled it in lower case.
    QCOMPARE(after.setPanel.toLower(), before.setPanel.toLower());
    QCOMPARE(after.poolPanel, before.poolPanel);
    QCOMPARE(after.bars, before.bars);
    QCOMPARE(after.pictures, before.pictures);
    QCOMPARE(form->geometry(), placement);

    // --- a save refused, a save made, a restore and its undoing ---------------------------
    // Another edit of the mountains button; the host's file has become read-only meanwhile.
    const QByteArray afternoon = inst.pf.readFile(kMenu);
    IconBar& terrainAgain = *form->cc2IconBar[3];
    QTest::mouseClick(&terrainAgain, Qt::LeftButton, Qt::NoModifier, terrainAgain.elementRect(1, false).center());
    retype(box(*form, "txtTooltip"), QStringLiteral("Peaks"));
    QVERIFY(terrainAgain.Changed());
    const QString menuNative = inst.pf.nativeOf(kMenu);
    QVERIFY(QFile::setPermissions(menuNative, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto saveSet = [&inst, form] {
        inst.prompts.boxes.clear();
        inst.next = [](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
        form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
        inst.next = nullptr;
    };
    saveSet();
    // Said in plain words (the file as the save dialog's picker spells it), with OK alone; the
    // file and the backup of the first save as they were.
    QCOMPARE(inst.prompts.texts(),
        QStringList{QStringLiteral("c:\\cc2\\fcw32.mnu could not be saved: there is no permission to write it (the "
                                   "file or its folder is read-only).\r\n\r\nThe file on disk is unchanged.")});
    QCOMPARE(inst.prompts.boxes.front().style & 15, int(modPrompt::vbOKOnly));
    QCOMPARE(inst.pf.readFile(kMenu), afternoon);
    QCOMPARE(inst.pf.readFile(kSetBackup), original);
    QVERIFY(terrainAgain.Changed());
    // Writable again, the same save goes through: the file as it was becomes the backup.
    QVERIFY(QFile::setPermissions(menuNative, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    saveSet();
    QCOMPARE(inst.prompts.texts(), QStringList());
    const QByteArray peaks = inst.pf.readFile(kMenu);
    QVERIFY(peaks.contains("[Peaks]"));
    QCOMPARE(inst.pf.readFile(kSetBackup), afternoon);
    QVERIFY(!terrainAgain.Changed());
    // Restore Previous Backup from the CC2 button's menu puts the afternoon's file back and
    // keeps the one it replaced; a second restore puts that back again.
    auto* cc2Again = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(0)"));
    QVERIFY(cc2Again);
    const auto restore = [&inst, form, cc2Again] {
        QTest::mousePress(cc2Again, Qt::RightButton);
        QTest::mouseRelease(cc2Again, Qt::RightButton);
        auto* menu = form->findChild<QMenu*>(QStringLiteral("mnuRightClickSetMenu"));
        QVERIFY(menu && menu->isVisible());
        menu->hide();
        inst.prompts.boxes.clear();
        inst.prompts.answers = {int(modPrompt::vbYes)};
        menu->findChild<QAction*>(QStringLiteral("mnuRestoreSetBackup"))->trigger();
        QCOMPARE(inst.prompts.texts().size(), 1);
    };
    restore();
    QCOMPARE(inst.pf.readFile(kMenu), afternoon);
    QCOMPARE(inst.pf.readFile(kSetBackup), peaks);
    QCOMPARE(ButtonTag(terrainAgain.model().element(1)->tag).value(u"TIP"), QStringLiteral("Mountain Range"));
    restore();
    QCOMPARE(inst.pf.readFile(kMenu), peaks);
    QCOMPARE(inst.pf.readFile(kSetBackup), afternoon);
    QCOMPARE(ButtonTag(terrainAgain.model().element(1)->tag).value(u"TIP"), QStringLiteral("Peaks"));

    QVERIFY(form->close());
    QCOMPARE(inst.exits.calls, 2);
    inst.ended();

    // --- the log: both runs, each whole, in order ---------------------------------------------
    const QString log = inst.log();
    QCOMPARE(log.count(CMessageHandler::beginLine()), 2);
    QCOMPARE(log.count(CMessageHandler::endLine()), 2);
    QCOMPARE(log.count(QStringLiteral("Virgin Run, app path = C:\\Quorvane")), 1);
    QCOMPARE(log.count(QStringLiteral("Cleanup Source:frmMain.Form_QueryUnload")), 2);
    const qsizetype firstEnd = log.indexOf(CMessageHandler::endLine());
    QVERIFY(log.indexOf(QStringLiteral("Virgin Run")) < firstEnd);
    QVERIFY(log.lastIndexOf(CMessageHandler::beginLine()) > firstEnd);
    QVERIFY(log.trimmed().endsWith(CMessageHandler::endLine()));
}

// What a newcomer sees of the demo on a first start: the strips hold its three applications,
// and no picture is reported missing until the one set that lacks a picture on purpose is
// loaded.
void TestAfternoon::theDemoAsANewcomerMeetsIt()
{
    Installation inst;
    QStringList shown;  // each dialog's title, and the text of a missing-picture report
    inst.next = [&shown](QDialog& d) {
        QString seen = d.windowTitle();
        if (const auto* text = d.findChild<QTextEdit*>(QStringLiteral("rtfMain")))
            seen += u'|' + text->toPlainText();
        shown << seen;
        if (auto* question = qobject_cast<frmQuestion*>(&d)) {
            question->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        }
    };
    frmMain* form = inst.start();
    QVERIFY(form);
    QVERIFY2(shown.filter(QStringLiteral("Missing Pictures")).isEmpty(), qPrintable(shown.join(u'\n')));

    QStringList sets;
    QStringList pools;
    for (int k = 0; k < 4; ++k) {
        const auto* set = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(k));
        const auto* pool = form->findChild<QAbstractButton*>(QStringLiteral("optIconPool(%1)").arg(k));
        if (set && set->isVisible() && set->isEnabled())
            sets << set->toolTip();
        if (pool && pool->isVisible() && pool->isEnabled())
            pools << pool->text();
    }
    QCOMPARE(sets,
        QStringList({QStringLiteral("C:\\CC2\\fcw32.mnu"), QStringLiteral("C:\\CC2\\city.mnu"),
            QStringLiteral("C:\\CC2\\dungeon.mnu")}));
    QCOMPARE(pools, QStringList({QStringLiteral("CC2"), QStringLiteral("CTY"), QStringLiteral("DUN")}));

    // Every application's set in turn: only the city's reports its one missing picture.
    for (int k : {2, 1, 0}) {
        auto* set = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(k));
        QTest::mouseClick(set, Qt::LeftButton);
        QCOMPARE(giCurSet, qint16(k));
    }
    const QStringList reports = shown.filter(QStringLiteral("Missing Pictures"));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains(QLatin1String("SET:  CTY")), qPrintable(reports.first()));
    QVERIFY2(reports.first().contains(QLatin1String("Lighthouse.bmp")), qPrintable(reports.first()));
    QVERIFY(form->close());
    inst.ended();
}

QTEST_MAIN(TestAfternoon)
#include "tst_afternoon.moc"
