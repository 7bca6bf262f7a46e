// The command builder in the main window, on a copy of the demo host: F5 and the menu item
// open and close it, the frame layout puts it beside the pool view or over the pool area,
// and a window resize keeps the wide form. QV_SCREENSHOTS names a folder for pictures of
// the window with the builder open narrow and wide.

#include "buttonedit/core/commandrow.h"
#include "buttonedit/frmMainIconProps.h"
#include "grid/GridView.h"
#include "grid/core/modUtilSpread.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dragprotocol.h"
#include "setspools/frmQuestion.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "commands/frmScriptCommandsList.h"
#include "grid/core/Spread.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/twipsgeometry.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QRadioButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kBuiltHost = qvtest::demoHost();

struct BuilderWindow {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;

    explicit BuilderWindow(const QByteArray& ini = QByteArray())
    {
        plat::setTwipsPerPixelForTests(15, 15);
        computePixelSizes();
        pf.copyTree(kBuiltHost, QStringLiteral("C:\\CC2"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "[PICS]\r\nCC2Icons=Icons\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n[ALIGNMENT]\r\nView=Custom\r\n[CMDBLDR]"
            "\r\nCmdDir=Cmd\r\nMasterCommandFile="
            "commands.qvn\r\n"
                + ini);
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"),
            "Trim`|TRI`Edit`\r\nLine`LINE`Draw:Lines`user\r\nArc`ARC`none`\r\nText`TEXT`MACRO`\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1100, 760);
        form->show();
        QCoreApplication::processEvents();
        form->AlignBars(true);
    }
    ~BuilderWindow()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }
    template <class W = QWidget> W* child(const char* name) const
    {
        return form->findChild<W*>(QString::fromLatin1(name));
    }
    QAction* menuItem() const { return child<QAction>("mnuCommandList"); }
    fraCommands* panel() const { return child<fraCommands>("fraCommands"); }
    QWidget* poolView() const { return child("PoolImageView"); }
    QWidget* fraPool() const { return child("fraPool"); }
    void pressF5() const
    {
        QLineEdit* box = child<QLineEdit>("txtFindPic");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F5);
    }
    // The City set in the bars, its first button in the panel.
    void selectCityHouse()
    {
        prompts.onModal = [](QDialog& d) {
            if (auto* q = qobject_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
            return 0;
        };
        form->optIconBarSetClick(1);
        prompts.onModal = nullptr;
        QCOMPARE(giCurSet, qint16(1));
        form->cc2IconBar[0]->focusElement(1, false);
    }
    // Presses on a data cell of a builder grid and moves: the drag the grid starts, as data.
    std::unique_ptr<QMimeData> dragRow(const char* grid, int col, int row)
    {
        std::unique_ptr<QMimeData> data;
        form->commands().dragStarter = [&data](QWidget*, QMimeData* d) { data.reset(d); };
        auto* g = child<GridView>(grid);
        const QPoint at = g->visualRect(g->model()->index(row - 1, col - 1)).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(4, 0), g->viewport()->mapToGlobal(at), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g->viewport(), &move);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return data;
    }
    void shoot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(form->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

// Every bar's button tags, in order.
QList<QStringList> barTags(const BuilderWindow& w)
{
    QList<QStringList> bars;
    for (IconBar* bar : w.form->cc2IconBar) {
        QStringList tags;
        for (int i = 1; i <= bar->ButtonCount(); ++i)
            tags << bar->element(i)->tag;
        bars << tags;
    }
    return bars;
}

QStringList poolKeys(const ImageView& view)
{
    QStringList keys;
    for (int i = 1; i <= view.ImageCount(); ++i)
        keys << view.sGetImgKey(i);
    return keys;
}

}  // namespace

class TestCommandBuilder : public QObject
{
    Q_OBJECT

private slots:
    // F5 twice opens and closes the panel; the menu item's check mark and the Commands
    // button follow; the menu item does the same.
    void f5OpensAndCloses()
    {
        BuilderWindow w;
        QAction* item = w.menuItem();
        QVERIFY(item->isEnabled());
        QVERIFY(w.panel()->isHidden());
        w.pressF5();
        QVERIFY(w.panel()->isVisible());
        QVERIFY(item->isChecked());
        QVERIFY(w.child<QPushButton>("chkCommands")->isChecked());
        QCOMPARE(w.form->commands().sprCommands().MaxRows(), 4);
        QCOMPARE(w.form->commands().sprMNC().GetText(1, 0), QStringLiteral("MNC (6)"));
        w.pressF5();
        QVERIFY(w.panel()->isHidden());
        QVERIFY(!item->isChecked());
        QVERIFY(!w.child<QPushButton>("chkCommands")->isChecked());
        item->trigger();
        QVERIFY(w.panel()->isVisible());
        QVERIFY(item->isChecked());
        QTest::mouseClick(w.child<QPushButton>("chkCommands"), Qt::LeftButton);
        QVERIFY(w.panel()->isHidden());
        QVERIFY(!item->isChecked());
        QVERIFY(w.prompts.boxes.isEmpty());
    }

    // The builder's Menu Fragment button opens the menu-mode list, which loads the rows the
    // command grid shows; with the builder closed the list is told to open it first.
    void menuFragmentOpensTheMenuList()
    {
        BuilderWindow w;
        w.pressF5();
        QTest::mouseClick(w.child<QPushButton>("cmdMenuFragment"), Qt::LeftButton);
        auto* list = w.form->findChild<frmScriptCommandsList*>();
        QVERIFY(list);
        QVERIFY(!list->isScriptMode());
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdLoadFromCommandList")), Qt::LeftButton);
        QVERIFY(w.prompts.boxes.isEmpty());
        QCOMPARE(list->findChild<GridView*>(QStringLiteral("sprCmds"))->model()->rowCount(),
            w.form->commands().sprCommands().MaxRows());
        w.pressF5();
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdLoadFromCommandList")), Qt::LeftButton);
        QCOMPARE(w.prompts.boxes.size(), 2);  // "Continue?", then the builder is closed
        QVERIFY(w.prompts.texts().last().contains(QStringLiteral("Load the Command Line List")));
        delete list;
    }

    // Narrow: the pool view keeps the left half, the builder takes the right half under the
    // pool buttons, each of its controls inside it; the modifier frame is hidden.
    void narrowBesideThePoolView()
    {
        BuilderWindow w;
        w.pressF5();
        const framelayout::Layout& out = w.form->frames().lastLayout();
        QVERIFY(out.layOutNarrowBuilder);
        const QRect frame = w.panel()->geometry();
        QCOMPARE(frame.x(), services::pixelsX(out.fraCommands.left));
        QCOMPARE(frame.width(), services::pixelsX(out.fraCommands.width));
        QVERIFY(w.poolView()->isVisible());
        QVERIFY(w.poolView()->geometry().right() < frame.left());
        QVERIFY(w.fraPool()->rect().contains(frame));
        QVERIFY(w.child("fraModifiers")->isHidden());
        for (const char* name : {"sprCommands", "fraMNC", "fraUtil", "fraScan", "picFindCmd", "picFindTip",
                 "picFindCat", "cmdHelpCmdBldr", "cmdAddCmd"}) {
            QWidget* c = w.child(name);
            QVERIFY2(c->isVisible(), name);
            QVERIFY2(w.panel()->rect().contains(c->geometry()), name);
        }
        w.shoot(QStringLiteral("builder-narrow"));
    }

    // Wide: over the whole pool area under its buttons, the pool view hidden; a resize of
    // the window lays the wide form out again at the new width; narrow again brings the
    // pool view back.
    void wideOverThePoolArea()
    {
        BuilderWindow w;
        w.pressF5();
        QTest::mouseClick(w.child<QPushButton>("cmdOpenCmdBldr"), Qt::LeftButton);
        QCOMPARE(w.child<QPushButton>("cmdOpenCmdBldr")->text(), QStringLiteral(">"));
        QVERIFY(w.poolView()->isHidden());
        QCOMPARE(w.panel()->width(), w.fraPool()->width());
        QVERIFY(w.child("fraModifiers")->isVisible());
        // The brief properties strip stays away while the builder is open wide.
        w.form->ToggleIconPropertiesBrief();
        QVERIFY(w.child("fraKeyAndIndex")->isHidden());
        w.shoot(QStringLiteral("builder-wide"));

        w.form->resize(1300, 800);
        QCoreApplication::processEvents();
        w.form->AlignBars(true);
        QCOMPARE(w.panel()->width(), w.fraPool()->width());
        QVERIFY(w.poolView()->isHidden());
        for (const char* name : {"fraModifiers", "fraMNC", "fraUtil", "fraScan", "sprCommands"}) {
            QWidget* c = w.child(name);
            QVERIFY2(c->isVisible(), name);
            QVERIFY2(c->geometry().bottom() <= w.panel()->height(), name);
        }
        QTest::mouseClick(w.child<QPushButton>("cmdOpenCmdBldr"), Qt::LeftButton);
        QVERIFY(w.poolView()->isVisible());
        QVERIFY(w.panel()->width() < w.fraPool()->width() / 2 + 2);
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("Mode"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("Narrow"));
    }

    // A builder stored wide opens wide; closing it shows the pool view again.
    void opensWideWhenStored()
    {
        BuilderWindow w("Mode=Wide\r\n");
        w.pressF5();
        QCOMPARE(w.child<QPushButton>("cmdOpenCmdBldr")->text(), QStringLiteral(">"));
        QVERIFY(w.poolView()->isHidden());
        QVERIFY(w.panel()->isVisible());
        w.pressF5();
        QVERIFY(w.poolView()->isVisible());
        QVERIFY(w.panel()->isHidden());
    }

    // A row dragged out of the real grids and dropped on the Button Info panel fills its
    // boxes by the drop options the builder shows.
    void rowDroppedOnThePanel_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("option");  // optDragOption index
        QTest::addColumn<bool>("dragCategory");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("command");  // {cmd}: the command before the drop
        QTest::addColumn<QString>("tooltip");  // {tip}: the tooltip before the drop
        const QString cmd = QStringLiteral("{cmd}");
        const QString tip = QStringLiteral("{tip}");
        QTest::newRow("command row on the command box, Overwrite") << "sprCommands" << 2 << 1 << false << "txtCommand"
                                                                   << "LINE" << tip;
        QTest::newRow("command row on the command box, Append") << "sprCommands" << 2 << 0 << false << "txtCommand"
                                                                << "{cmd} LINE" << tip;
        QTest::newRow("command row on the tooltip box, Prepend")
            << "sprCommands" << 3 << 2 << false << "txtTooltip" << cmd << "Arc {tip}";
        QTest::newRow("category before the tooltip")
            << "sprCommands" << 2 << 1 << true << "txtTooltip" << cmd << "Draw:Lines: Line";
        QTest::newRow("whole button, Overwrite") << "sprCommands" << 1 << 1 << false << "labPos"
                                                 << "|TRI"
                                                 << "Trim";
        QTest::newRow("modifier first") << "sprModifiers" << 2 << 1 << false << "txtCommand"
                                        << "|{cmd}" << tip;
        QTest::newRow("modifier last") << "sprModifiers" << 5 << 1 << false << "txtTooltip"
                                       << "{cmd} ;^D" << tip;
    }
    void rowDroppedOnThePanel()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, option);
        QFETCH(bool, dragCategory);
        QFETCH(QString, target);
        QFETCH(QString, command);
        QFETCH(QString, tooltip);
        BuilderWindow w;
        w.selectCityHouse();
        QLineEdit* txtCommand = w.child<QLineEdit>("txtCommand");
        QLineEdit* txtTooltip = w.child<QLineEdit>("txtTooltip");
        const QString oldCommand = txtCommand->text();
        const QString oldTooltip = txtTooltip->text();
        QCOMPARE(oldTooltip, QStringLiteral("House"));
        w.pressF5();
        const QByteArray optionName = QStringLiteral("optDragOption(%1)").arg(option).toLatin1();
        QTest::mouseClick(w.child<QRadioButton>(optionName.constData()), Qt::LeftButton);
        if (dragCategory) {
            // On its box: the check box takes clicks on its box and caption only.
            QCheckBox* box = w.child<QCheckBox>("chkDragCat");
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QVERIFY(box->isChecked());
        }

        const std::unique_ptr<QMimeData> data = w.dragRow(grid.toLatin1().constData(), 2, row);
        QVERIFY(data);
        QVERIFY(commandrow::fromMimeData(data.get()));
        QWidget* on = w.form->findChild<QWidget*>(target);
        const QPoint at = on->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &drop);
        QVERIFY(drop.isAccepted());

        QCOMPARE(txtCommand->text(), QString(command).replace(QLatin1String("{cmd}"), oldCommand));
        QCOMPARE(txtTooltip->text(), QString(tooltip).replace(QLatin1String("{tip}"), oldTooltip));
        QVERIFY(w.form->cc2IconBar[0]->Changed());
    }

    // A row is for the Button Info panel alone: the bars, the pool view, the holder and the
    // trash refuse the real drag data of each grid, though it carries a plain text beside
    // its row, and nothing changes anywhere. At the same place each target then takes an icon
    // drag (the data a bar button's drag carries), so the refusal is the row's.
    void rowRefusedByTheIconTargets_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("target");
        const QStringList targets = {QStringLiteral("bar button"), QStringLiteral("bar surface"),
            QStringLiteral("PoolImageView"), QStringLiteral("ImageViewHolder"), QStringLiteral("picTrash(0)")};
        const QList<std::pair<const char*, int>> rows = {{"sprCommands", 2}, {"sprModifiers", 2}, {"sprMNC", 1}};
        for (const auto& [grid, row] : rows) {
            for (const QString& target : targets)
                QTest::addRow("%s on %s", grid, qPrintable(target)) << QString::fromLatin1(grid) << row << target;
        }
    }
    void rowRefusedByTheIconTargets()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(QString, target);
        BuilderWindow w;
        w.selectCityHouse();
        // A cleared pool area is a custom pool, which takes dropped pictures: only the kind
        // of drag can refuse it.
        w.form->pools().popmnuClearPool_Click();
        w.pressF5();
        auto* pool = w.child<ImageView>("PoolImageView");
        auto* holder = w.child<ImageView>("ImageViewHolder");
        QVERIFY(pool && holder);
        QVERIFY(pool->DragToAllowed());
        // The holder takes no drop of any kind; here it takes icon drags as the pool view
        // does, so that only the kind of drag can refuse the row there too.
        QVERIFY(!holder->DragToAllowed());
        if (target == QLatin1String("ImageViewHolder"))
            holder->setDragToAllowed(true);
        const QList<QStringList> barsBefore = barTags(w);
        const QStringList poolBefore = poolKeys(*pool);
        const qint32 holderBefore = holder->ImageCount();
        IconBar* bar = w.form->cc2IconBar[0];
        const int buttons = bar->ButtonCount();
        QVERIFY(buttons > 1);
        bar->setChanged(false);

        const std::unique_ptr<QMimeData> data = w.dragRow(grid.toLatin1().constData(), 2, row);
        QVERIFY(data);
        QVERIFY(commandrow::fromMimeData(data.get()));
        QVERIFY(data->hasText() && !data->text().isEmpty());

        QWidget* on = nullptr;
        QPoint at;
        if (target == QLatin1String("bar button")) {
            on = bar;
            at = bar->elementRect(2, false).center();
        } else if (target == QLatin1String("bar surface")) {
            on = bar;
            // The margin after the last button.
            const QRect last = bar->elementRect(bar->ButtonCount(), false);
            at = QPoint(bar->width() - 1, last.center().y());
            QCOMPARE(bar->hitTest(at).place, 0);
        } else if (target == QLatin1String("PoolImageView")) {
            on = pool->hWnd();
            at = QPoint(5, on->height() - 10);
        } else if (target == QLatin1String("ImageViewHolder")) {
            on = holder->hWnd();
            at = on->rect().center();
        } else {
            on = w.form->findChild<QWidget*>(target);
            at = on->rect().center();
        }
        QVERIFY(on);
        // Enter, move and drop go as a drag sends them (the move and the drop to the widget
        // that took the enter, if any), and all of them before any check: a drag left
        // without its drop would keep a target beyond this window.
        struct Taken {
            bool enter = false;
            bool move = false;
            bool drop = false;
            Qt::DropAction action = Qt::IgnoreAction;
        };
        const auto dragOn = [on, at](const QMimeData* dragged) {
            QDragEnterEvent enter(at, Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(on, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(on, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(on, &drop);
            return Taken{enter.isAccepted(), move.isAccepted(), drop.isAccepted(), drop.dropAction()};
        };
        const Taken rowDrag = dragOn(data.get());
        QCOMPARE(barTags(w), barsBefore);
        QVERIFY(!bar->Changed());
        QCOMPARE(poolKeys(*pool), poolBefore);
        QCOMPARE(holder->ImageCount(), holderBefore);
        QVERIFY2(w.prompts.boxes.isEmpty(), qPrintable(w.prompts.texts().join(u'|')));
        // Refused from the start: the no-drop cursor all the way.
        QVERIFY(!rowDrag.enter);
        QVERIFY(!rowDrag.move);
        QVERIFY(!rowDrag.drop || rowDrag.action == Qt::IgnoreAction);

        // The bar's first button dragged as a copy, through the same events to the same place
        // (the pool takes pictures of its size, as the settings of an installation do).
        glMaxFileSize = 8200;
        bar->setCurrentButton(1);
        const std::unique_ptr<QMimeData> icon(iconviews::dragprotocol::mimeData(bar->BarDragText(), 10));
        dragkinds::markAsThisRunsForTests(*icon);
        const Taken iconDrag = dragOn(icon.get());
        QVERIFY(iconDrag.enter);
        QVERIFY(iconDrag.move);
        QVERIFY(iconDrag.drop);
        if (target.startsWith(QLatin1String("bar ")))
            QCOMPARE(bar->ButtonCount(), buttons + 1);
        else if (target == QLatin1String("picTrash(0)"))
            QCOMPARE(bar->ButtonCount(), buttons - 1);
        else if (target == QLatin1String("PoolImageView"))
            QCOMPARE(pool->ImageCount(), poolBefore.size() + 1);
        QVERIFY2(w.prompts.boxes.isEmpty(), qPrintable(w.prompts.texts().join(u'|')));
    }

    // Text from another program (here a command's text) names no picture: a bar refuses it
    // on its way, so the other program keeps it, and a drop of it adds no button, which the
    // set's file would hold with a picture file named ".bmp".
    void textFromAnotherProgramAddsNothingToABar()
    {
        BuilderWindow w;
        w.selectCityHouse();
        w.pressF5();
        IconBar* bar = w.form->cc2IconBar[0];
        const int count = bar->ButtonCount();
        const qint16 current = bar->CurrentButton();
        bar->setChanged(false);
        QMimeData text;
        text.setText(QStringLiteral(" CAVE"));
        const QPoint at = bar->elementRect(2, false).center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(bar->ButtonCount(), count);
        QCOMPARE(bar->CurrentButton(), current);
        QVERIFY(!bar->Changed());
    }
};

QTEST_MAIN(TestCommandBuilder)
#include "tst_commandbuilder.moc"
