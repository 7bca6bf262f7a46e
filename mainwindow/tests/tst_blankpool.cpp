// A session that ends with the custom pool blank (Clear Pool Area, or a custom pool whose
// file is gone by the exit) leaves [STARTUP] PoolOpt=52 with an empty PoolFile, and the next
// start shows the blank custom pool. That pool takes pictures as a blank pool made in the
// session does: dropped from a bar button, from the holder or as another program's button
// record, right after the start, after File > Save Pool has given it a file and after Add
// Icons has filled it; once it has a file, every drop is in it. Its Save button is on
// throughout, as a cleared pool's is. Pictures dropped into it
// while it is still blank have no file to go into, so the exit, another pool's choice and
// Clear Pool Area ask about them as they ask about a combined pool. The program is started
// as its main() starts it.
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "files/DirFrame.h"
#include "files/tests/pickeranswer.h"
#include "setspools/AppStrip.h"
#include "setspools/core/PoolFile.h"
#include "tests/e2e/installation.h"

#include "platform/fileops.h"
#include "platform/profile.h"

#include <QAction>
#include <QPushButton>

namespace {

using e2e::panelText;

const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
const QString kOld = QStringLiteral("C:\\Quorvane\\Pools\\Old.pool");
const QString kMine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
const QString kPoolQuestion
    = QStringLiteral("You have changed your current Pool.\r\n\r\nIf you exit your changes will be "
                     "lost.\r\n\r\nDo you really want to exit?");

// Where the pictures come from.
enum class Source {
    Bar,  // a button of bar 5 (Compass, Scale, Legend, ...)
    Holder,  // a stand-in picture of the holder (Proxy0, Proxy1, ...)
    OtherProgram,  // a button record another program drags in (TREE, WELL, ...)
};

QString setting(const char* section, const char* key)
{
    const plat::Result<QString> v
        = plat::profile::getString(kIni, QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
    return v ? v.value() : QStringLiteral("<unreadable>");
}

QStringList keysOf(const ImageView& view)
{
    QStringList out;
    for (qint32 i = 1; i <= view.ImageCount(); ++i)
        out << view.sGetImgKey(i).toUpper();
    out.sort();
    return out;
}

// The pictures a pool file holds, by the keys the pool reader gives them.
QStringList keysIn(const QByteArray& file)
{
    QStringList out;
    for (const poolfile::PoolRecord& r : poolfile::parsePool(file).records)
        out << (poolfile::isInternalCandidate(r.bitmap) ? r.bitmap : poolfile::pictureName(r.bitmap)).toUpper();
    out.sort();
    return out;
}

struct Desk : e2e::Installation {
    frmMain* form = nullptr;

    Desk()
    {
        // The holder's stand-ins, as a real host has them.
        const QByteArray tree = pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Tree.bmp"));
        for (int k = 0; k <= 9; ++k)
            pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Proxy%1.bmp").arg(k), tree);
        pf.writeFile(kOld, "_#Icons\\Well.bmp:[A well]WELL;\r\n");
        pf.writeFile(QStringLiteral("C:\\Pics\\Gem.bmp"), tree);
        prompts.onFileDialog = [](const modPrompt::FileDialogCall& call, int*) {
            return call.caption == QLatin1String("Add Icons") ? QStringLiteral("C:\\Pics\\Gem.bmp") : QString();
        };
    }

    ImageView* pool() const { return form->pools().PoolImageView; }

    // A first session (the first run) that ends with the custom pool blank, the way ending
    // says; then the next start, which shows the blank custom pool.
    void startWithTheBlankPoolLeftBy(const QString& ending)
    {
        form = start();
        QVERIFY(form);
        if (ending == QLatin1String("cleared")) {
            form->pools().popmnuClearPool->trigger();
        } else {
            next = [](QDialog& d) { qvtest::answerPicker(d, kOld); };
            QTest::mouseClick(form->strips().poolStrip->button(52), Qt::LeftButton);
            next = nullptr;
            QCOMPARE(keysOf(*pool()), QStringList{QStringLiteral("WELL")});
            QVERIFY(QFile::remove(pf.nativeOf(kOld)));
        }
        QVERIFY(form->close());
        QCOMPARE(exits.calls, 1);
        ended();
        QCOMPARE(setting("STARTUP", "PoolOpt"), QStringLiteral("52"));
        QCOMPARE(setting("STARTUP", "PoolFile"), QString());

        prompts.boxes.clear();
        form = start();
        QVERIFY(form);
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(panelText(*form, "PoolFile"), QStringLiteral("Pool: Blank"));
        QCOMPARE(giCurPool, qint16(52));
        QCOMPARE(pool()->ImageCount(), 0);
    }

    // The pool view where no picture is.
    QPoint poolSpace() const
    {
        QWidget* port = pool()->hWnd();
        return QPoint(port->width() / 2, port->height() - 10);
    }

    // The n-th picture of a source (from 0) dropped on the pool where no picture is, plain;
    // the key it has in the pool.
    QString dropFrom(Source source, int n)
    {
        QWidget* port = pool()->hWnd();
        switch (source) {
        case Source::Bar: {
            IconBar& bar = *form->cc2IconBar[5];
            const QString key = ButtonTag(bar.model().element(n + 1)->tag).value(u"KEY");
            e2e::dragFromBar(bar, n + 1, port, poolSpace());
            return key.toUpper();
        }
        case Source::Holder: {
            auto* holder = form->findChild<ImageView*>(QStringLiteral("ImageViewHolder"));
            const qint32 at = holder->nSearch(QStringLiteral("Proxy%1").arg(n), 1, 1);
            if (at <= 0)
                return QStringLiteral("<no Proxy%1 in the holder>").arg(n);
            e2e::dragFromPool(*holder, at, port, poolSpace());
            return QStringLiteral("PROXY%1").arg(n);
        }
        case Source::OtherProgram: {
            const QString name
                = QStringList{QStringLiteral("Tree"), QStringLiteral("Mill"), QStringLiteral("Gate")}.at(n);
            ButtonTag t;
            t.append(u"BAR", u"3").append(u"IDX", u"99").append(u"KEY", name.toUpper());
            t.append(u"BMPPATH", QString(QStringLiteral("#Icons\\") + name + QStringLiteral(".bmp")));
            t.append(u"TIP", name).append(u"CMD", name.toUpper());
            QMimeData data;
            data.setText(t.take());
            // As the desktop delivers another program's drag: no source in this program.
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(poolSpace(), offered, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(port, &enter);
            QDragMoveEvent move(poolSpace(), offered, &data, Qt::LeftButton, Qt::NoModifier);
            if (enter.isAccepted())
                QCoreApplication::sendEvent(port, &move);
            if (enter.isAccepted() && move.isAccepted()) {
                QDropEvent drop(poolSpace(), offered, &data, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(port, &drop);
            } else {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(port, &leave);
            }
            return name.toUpper();
        }
        }
        return QString();
    }

    // Into the blank pool shown: another program's picture when `drop`, which the pool then
    // holds alone; the answer to the next question set (0: none expected). The pictures held.
    QStringList dropThenAnswer(bool drop, int answer)
    {
        QStringList dropped;
        if (drop)
            dropped << dropFrom(Source::OtherProgram, 0);
        [&] { QCOMPARE(keysOf(*pool()), dropped); }();
        prompts.boxes.clear();
        if (answer != 0)
            prompts.answers = {answer};
        return dropped;
    }

    // File > Save Pool, named Mine.pool in the custom pool folder.
    void savePool()
    {
        int dialogs = 0;
        next = [&dialogs](QDialog& d) {
            if (d.objectName() != QLatin1String("frmSaveIconPool"))
                return;
            ++dialogs;
            d.findChild<DirFrame*>(QStringLiteral("oDir"))->SetPathText(QStringLiteral("Mine.pool"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
        form->findChild<QAction*>(QStringLiteral("mnuSavePool"))->trigger();
        next = nullptr;
        QCOMPARE(dialogs, 1);
        QCOMPARE(panelText(*form, "PoolFile").toLower(), (QStringLiteral("Pool: ") + kMine).toLower());
    }
};

}  // namespace

class TestBlankPool : public QObject
{
    Q_OBJECT
private slots:
    void aBlankPoolRestoredAtStartTakesDrops_data();
    void aBlankPoolRestoredAtStartTakesDrops();
    void picturesInABlankPoolAreAskedAboutAtExit_data();
    void picturesInABlankPoolAreAskedAboutAtExit();
    void picturesInABlankPoolAreAskedAboutBeforeAnotherPoolOrAClear_data();
    void picturesInABlankPoolAreAskedAboutBeforeAnotherPoolOrAClear();
};

void TestBlankPool::aBlankPoolRestoredAtStartTakesDrops_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("source");
    // The first drop: 0 right after the start, 1 after File > Save Pool, 2 after Add Icons
    // too. Each later step drops once more.
    QTest::addColumn<int>("firstDrop");
    const char* const sources[] = {"a bar button", "a holder picture", "another program's record"};
    const char* const steps[] = {"right after the start", "after Save Pool", "after Save Pool and Add Icons"};
    for (const int source : {int(Source::Bar), int(Source::Holder), int(Source::OtherProgram)}) {
        for (int step = 0; step < 3; ++step)
            QTest::addRow("cleared, %s %s", sources[source], steps[step]) << "cleared" << source << step;
    }
    QTest::newRow("its file gone at exit, a holder picture right after the start")
        << "gone" << int(Source::Holder) << 0;
}

void TestBlankPool::aBlankPoolRestoredAtStartTakesDrops()
{
    QFETCH(QString, ending);
    QFETCH(int, source);
    QFETCH(int, firstDrop);
    const Source from = Source(source);
    Desk d;
    d.startWithTheBlankPoolLeftBy(ending);
    if (QTest::currentTestFailed())
        return;
    ImageView& pool = *d.pool();
    QStringList dropped;
    int n = 0;
    // A custom pool, blank or not, can be saved: its Save button is on at every step.
    QPushButton* save = d.form->strips().cmdSavePool;
    QVERIFY(save->isEnabled());

    // Right after the start: the picture is in the pool, which has no file yet.
    if (firstDrop == 0) {
        dropped << d.dropFrom(from, n++);
        QCOMPARE(keysOf(pool), dropped);
        QVERIFY(pool.DragToAllowed());
        QCOMPARE(d.prompts.texts(), QStringList());
        QVERIFY(!plat::pathExists(kMine));
        QVERIFY(save->isEnabled());
    }

    // File > Save Pool gives it a file (an empty one after the question about that), which
    // the next drop goes into at once.
    d.savePool();
    QCOMPARE(keysIn(d.pf.readFile(kMine)), dropped);
    QVERIFY(save->isEnabled());
    if (firstDrop <= 1) {
        dropped << d.dropFrom(from, n++);
        dropped.sort();
        QCOMPARE(keysOf(pool), dropped);
        QCOMPARE(keysIn(d.pf.readFile(kMine)), dropped);
    }

    // Add Icons fills it; a drop after that goes in too.
    QTest::mouseClick(d.form->strips().cmdAddPoolIcons, Qt::LeftButton);
    dropped << QStringLiteral("GEM");
    dropped.sort();
    QCOMPARE(keysOf(pool), dropped);
    dropped << d.dropFrom(from, n++);
    dropped.sort();
    QCOMPARE(keysOf(pool), dropped);
    QCOMPARE(keysIn(d.pf.readFile(kMine)), dropped);
    QVERIFY(pool.DragToAllowed());
    QVERIFY(save->isEnabled());
    QCOMPARE(d.prompts.texts().filter(QStringLiteral("Error")), QStringList());

    // The pool has its file: the exit asks nothing.
    d.prompts.boxes.clear();
    QVERIFY(d.form->close());
    QCOMPARE(d.prompts.texts(), QStringList());
    QCOMPARE(d.exits.calls, 2);
}

void TestBlankPool::picturesInABlankPoolAreAskedAboutAtExit_data()
{
    QTest::addColumn<bool>("restored");  // the blank pool of the last session, or one cleared now
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("answer");  // 0: none asked
    QTest::addColumn<bool>("ends");
    for (const bool restored : {true, false}) {
        const char* how = restored ? "restored at start" : "cleared in the session";
        QTest::addRow("%s, nothing dropped: nothing asked", how) << restored << false << 0 << true;
        QTest::addRow("%s, a picture dropped, Yes: the program ends", how)
            << restored << true << int(modPrompt::vbYes) << true;
        QTest::addRow("%s, a picture dropped, No: the program and the picture stay", how)
            << restored << true << int(modPrompt::vbNo) << false;
    }
}

void TestBlankPool::picturesInABlankPoolAreAskedAboutAtExit()
{
    QFETCH(bool, restored);
    QFETCH(bool, drop);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    Desk d;
    if (restored) {
        d.startWithTheBlankPoolLeftBy(QStringLiteral("cleared"));
    } else {
        d.form = d.start();
        QVERIFY(d.form);
        d.form->pools().popmnuClearPool->trigger();
        QCOMPARE(panelText(*d.form, "PoolFile"), QStringLiteral("Pool: Blank"));
    }
    if (QTest::currentTestFailed())
        return;
    const int exitsBefore = d.exits.calls;
    const QStringList dropped = d.dropThenAnswer(drop, answer);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(d.form->frames().cmdExit, Qt::LeftButton);
    QCOMPARE(d.prompts.texts(), answer != 0 ? QStringList{kPoolQuestion} : QStringList());
    QCOMPARE(d.prompts.boxes.value(0).style & 0xF, answer != 0 ? int(modPrompt::vbYesNo) : 0);
    QCOMPARE(d.exits.calls - exitsBefore, ends ? 1 : 0);
    QCOMPARE(d.form->isVisible(), !ends);
    if (!ends) {
        QCOMPARE(keysOf(*d.pool()), dropped);
        QCOMPARE(panelText(*d.form, "PoolFile"), QStringLiteral("Pool: Blank"));
    }
}

// Choosing another pool or Clear Pool Area empties the view as the exit does: pictures
// dropped into a blank pool are asked about first, as a combined pool's are. Yes goes on, No
// keeps the blank pool and its pictures.
void TestBlankPool::picturesInABlankPoolAreAskedAboutBeforeAnotherPoolOrAClear_data()
{
    QTest::addColumn<bool>("clear");  // Clear Pool Area, else ALL chosen
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("answer");  // 0: none asked
    for (const bool clear : {false, true}) {
        const char* how = clear ? "Clear Pool Area" : "another pool chosen";
        QTest::addRow("%s, nothing dropped: nothing asked", how) << clear << false << 0;
        QTest::addRow("%s, a picture dropped, Yes: it goes", how) << clear << true << int(modPrompt::vbYes);
        QTest::addRow("%s, a picture dropped, No: the blank pool and the picture stay", how)
            << clear << true << int(modPrompt::vbNo);
    }
}

void TestBlankPool::picturesInABlankPoolAreAskedAboutBeforeAnotherPoolOrAClear()
{
    QFETCH(bool, clear);
    QFETCH(bool, drop);
    QFETCH(int, answer);
    Desk d;
    d.form = d.start();
    QVERIFY(d.form);
    d.form->pools().popmnuClearPool->trigger();
    QCOMPARE(panelText(*d.form, "PoolFile"), QStringLiteral("Pool: Blank"));
    const QStringList dropped = d.dropThenAnswer(drop, answer);
    if (QTest::currentTestFailed())
        return;
    if (clear)
        d.form->pools().popmnuClearPool->trigger();
    else
        QTest::mouseClick(d.form->strips().poolStrip->button(51), Qt::LeftButton);
    const QString action = clear ? QStringLiteral("clear the pool area") : QStringLiteral("choose another pool");
    const QString question = QStringLiteral(
        "You have changed your current Pool.\r\n\r\nIf you %1 your changes will be lost.\r\n\r\nDo you really "
        "want to %1?")
                                 .arg(action);
    QCOMPARE(d.prompts.texts(), answer != 0 ? QStringList{question} : QStringList());
    QCOMPARE(d.prompts.boxes.value(0).style & 0xF, answer != 0 ? int(modPrompt::vbYesNo) : 0);
    const bool kept = answer == int(modPrompt::vbNo);
    QCOMPARE(giCurPool, qint16(kept || clear ? 52 : 51));
    QVERIFY(d.form->strips().poolStrip->button(giCurPool)->isChecked());
    if (kept || clear) {
        QCOMPARE(keysOf(*d.pool()), kept ? dropped : QStringList());
        QCOMPARE(panelText(*d.form, "PoolFile"), QStringLiteral("Pool: Blank"));
    } else {
        // The view shows the list of all pictures, as it stands in its file.
        const QString all = panelText(*d.form, "PoolFile").mid(QStringLiteral("Pool: ").size());
        QVERIFY2(all.endsWith(QStringLiteral("AllPics.Lst"), Qt::CaseInsensitive), qPrintable(all));
        QCOMPARE(keysOf(*d.pool()), keysIn(d.pf.readFile(all)));
        QVERIFY(!keysOf(*d.pool()).isEmpty());
    }
}

QTEST_MAIN(TestBlankPool)
#include "tst_blankpool.moc"
