// Removing on a copy of the demo host through the main window: multi-delete of three
// buttons from two bars by F7, committed and saved (the menu file lacks exactly those
// lines, the backup pool file holds them appended), F7 and F9 while it is on, and a bar
// button dropped on the real trash.
#include "buttonedit/frmMultiDelete.h"
#include "iconviews/IconBar.h"
#include "iconviews/dragprotocol.h"
#include "mainwindow/frmMain.h"
#include "platform/screen.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

const QString kBuiltHost = qvtest::demoHost();
const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kBackup = QStringLiteral("C:\\Quorvane\\Backup\\DeleteFromSet city.pool");

// A main window over a copy of the demo host with the city set loaded.
struct Demo {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;
    QStringList modals;

    Demo()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        pf.copyTree(kBuiltHost, QStringLiteral("C:\\CC2"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n[ALIGNMENT]\r\nView="
            "Custom\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\nShowMissingIconsOnLoadSet=False\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        qvtest::settleStartup();
        prompts.onModal = [this](QDialog& d) {
            modals << d.objectName();
            // A set loaded over another is asked about: replace it.
            if (auto* q = dynamic_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            } else if (d.objectName() == QLatin1String("frmSaveIconBarSet")) {
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
            return 0;
        };
        form = std::make_unique<frmMain>();
        form->show();
        auto* city = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(1)"));
        QTest::mousePress(city, Qt::LeftButton);
        QTest::mouseRelease(city, Qt::LeftButton);
    }
    ~Demo()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    IconBar* bar(int i) const { return form->findChild<IconBar*>(QStringLiteral("cc2IconBar(%1)").arg(i)); }
    frmMultiDelete* list() const { return form->findChild<frmMultiDelete*>(QStringLiteral("frmMultiDelete")); }
    QString key(int b, int place) const { return ButtonTag(bar(b)->element(place)->tag).value(u"KEY"); }
    void key(Qt::Key k) const
    {
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == form.get()
            ? QApplication::focusWidget()
            : form->menuBar();
        QTest::keyClick(target, k);
    }
};

// The menu file's lines with the button lines' positions left out ("#104," goes).
QStringList withoutPositions(const QByteArray& bytes)
{
    static const QRegularExpression pos(QStringLiteral("^#\\d+,"));
    QStringList out;
    for (QString line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
        line.remove(pos);
        out << line;
    }
    return out;
}

}  // namespace

class tst_removeendtoend : public QObject
{
    Q_OBJECT
private slots:
    void multiDeleteCommitAndSave()
    {
        Demo d;
        QCOMPARE(giCurSet, qint16(1));
        QCOMPARE(d.key(0, 2), QStringLiteral("Church"));
        QCOMPARE(d.key(0, 7), QStringLiteral("Lighthouse"));
        QCOMPARE(d.key(3, 2), QStringLiteral("Legend"));
        const QByteArray original = d.pf.readFile(kCity);
        // The writer's own form of the set (it may name a library picture by its name alone)
        // is what the removal is compared with.
        d.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
        const QByteArray baseline = d.pf.readFile(kCity);
        d.pf.writeFile(kBackup, "_#Icons\\Old.bmp:[Old]OLD;\r\n");

        d.bar(0)->focusElement(1, false);
        d.key(Qt::Key_F7);
        frmMultiDelete* w = d.list();
        QVERIFY(w && w->isVisible());
        QVERIFY(gbMultiDeleteMode);
        QVERIFY(!d.form->findChild<QMenu*>(QStringLiteral("mnuFile"))->menuAction()->isEnabled());
        for (const auto& [b, place] : {std::pair{0, 7}, std::pair{3, 2}, std::pair{0, 2}})
            d.bar(b)->focusElement(place, false);
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("3"));
        // F7 and F9 while it is on change nothing.
        d.key(Qt::Key_F7);
        d.modals.clear();
        d.key(Qt::Key_F9);
        QCOMPARE(d.modals, QStringList());
        QCOMPARE(d.list(), w);
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("3"));

        w->cmdCommit->click();
        QCOMPARE(d.bar(0)->ButtonCount(), 6);
        QCOMPARE(d.bar(3)->ButtonCount(), 2);
        QTest::keyClick(w->lbMultiDelete, Qt::Key_Escape);
        QVERIFY(!gbMultiDeleteMode);
        QVERIFY(d.form->findChild<QMenu*>(QStringLiteral("mnuFile"))->menuAction()->isEnabled());

        d.form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
        // The lines of the three buttons, found by their tooltips.
        const auto linesOf = [](const QStringList& lines) {
            QStringList out;
            for (const char* tip : {"[Legend]", "[Lighthouse]", "[Church]"}) {
                for (const QString& l : lines) {
                    if (l.contains(QString::fromLatin1(tip)))
                        out << l;
                }
            }
            return out;
        };
        QStringList expectedLines = withoutPositions(baseline);
        const QStringList removedLines = linesOf(expectedLines);
        QCOMPARE(removedLines.size(), 3);
        for (const QString& l : removedLines)
            expectedLines.removeOne(l);
        QCOMPARE(withoutPositions(d.pf.readFile(kCity)), expectedLines);
        // The backup holds them as the set read them, in the order of removal, after the
        // line that was there.
        QString backup = QStringLiteral("_#Icons\\Old.bmp:[Old]OLD;\r\n");
        for (const QString& l : linesOf(withoutPositions(original)))
            backup += QLatin1Char('_') + l + QStringLiteral("\r\n");
        QCOMPARE(QString::fromLatin1(d.pf.readFile(kBackup)), backup);
    }

    // A real bar button dropped on the real trash goes without a question.
    void barButtonOnTheTrash()
    {
        Demo d;
        IconBar* bar = d.bar(3);
        const int before = bar->ButtonCount();
        bar->setCurrentButton(1);
        std::unique_ptr<QMimeData> data(iconviews::dragprotocol::mimeData(bar->BarDragText(), 20));
        dragkinds::markAsThisRunsForTests(*data);
        auto* trash = d.form->findChild<QLabel*>(QStringLiteral("picTrash(0)"));
        QVERIFY(trash->acceptDrops());
        d.prompts.boxes.clear();
        // As Qt delivers a drag: it enters the trash before it is dropped there.
        QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(trash, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(trash, &drop);
        QCOMPARE(bar->ButtonCount(), before - 1);
        QCOMPARE(d.key(3, 1), QStringLiteral("Legend"));
        QVERIFY(d.prompts.boxes.isEmpty());
        // Handed back as nothing done: the bar removes nothing of its own.
        QVERIFY(drop.dropAction() != Qt::MoveAction);
    }

    void swapByF9()
    {
        Demo d;
        const QString first = d.key(0, 1);
        d.prompts.onModal = [](QDialog& dlg) {
            dlg.findChild<QPushButton*>(QStringLiteral("cmdSwap"))->click();
            return 0;
        };
        d.bar(0)->focusElement(1, false);
        d.key(Qt::Key_F9);
        QCOMPARE(d.key(7, 1), first);
        QCOMPARE(ButtonTag(d.bar(7)->element(1)->tag).value(u"BAR"), QStringLiteral("7"));
    }
};

QTEST_MAIN(tst_removeendtoend)
#include "tst_removeendtoend.moc"
