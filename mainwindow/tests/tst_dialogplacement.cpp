// Every dialog and form window the program opens, opened as the program opens it and shown for
// real (its layout sizes it only then, the desktop frames it only then): it opens centred in
// the free part of the screen at the size it is shown at, wholly on the screen, at 1280 x 1024
// and at 1024 x 768; the swap-bars and multi-delete dialogs at the offset that centres them in
// the main window's size; the popup command editor across the free width of the screen, its
// frame within that width. Run under a window manager (the _wm tests, one screen size each) it
// is judged by the frame the desktop gives; offscreen both screen sizes are pinned in turn.
#include "mainwindow/tests/keyboarddesk.h"

#include "mainwindow/modMain.h"

#include "iconviews/modFrmMainQuestions.h"
#include "platform/screen.h"
#include "setspools/AppStrip.h"
#include "files/DirFrame.h"
#include "testsupport/placecheck.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <vector>

namespace {

enum class Rule {
    Centred,
    // At the offset that centres it in the main window's size.
    OverMain,
    // Across the free width of the screen, its frame within that width.
    Across,
};

struct Opening {
    const char* window;
    Rule rule;
    // Opens it as the program does.
    std::function<void(KeyboardDesk&)> open;
    // Drives an outer dialog on to the one judged (which it opens itself).
    std::function<void(QDialog&)> through;
};

const std::vector<Opening>& openings()
{
    static const std::vector<Opening> list = {
        {"frmSaveIconBarSet", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuSaveSet"); }, {}},
        {"frmChooseMenu", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuSaveSet"); }, saveToNewCustomFile},
        {"frmSaveIconPool", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuSavePool"); }, {}},
        {"frmAddApp", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuAddApplication"); }, {}},
        {"frmBarInfo", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuNumberOfButtons"); }, {}},
        // Choosing a set over one shown asks how to load it.
        {"frmQuestion", Rule::Centred,
            [](KeyboardDesk& d) {
                QTest::mouseClick(d.form->strips().setStrip->button(0), Qt::LeftButton);
                QTest::mouseClick(d.form->strips().setStrip->button(1), Qt::LeftButton);
            },
            {}},
        {"frmReplaceIconText", Rule::Centred,
            [](KeyboardDesk& d) {
                modFrmMain::bAskToReplaceText(QStringLiteral("LINE"), QStringLiteral("ARC"), QStringLiteral("Line"),
                    QStringLiteral("Arc"), QImage(), QImage(), d.form.get());
            },
            {}},
        {"frmReplaceIconPic", Rule::Centred,
            [](KeyboardDesk& d) {
                modFrmMain::bAskToReplacePic(
                    QStringLiteral("Tower.bmp"), QImage(), QStringLiteral("Castle.bmp"), QImage(), d.form.get());
            },
            {}},
        {"frmAddIcon", Rule::Centred,
            [](KeyboardDesk&) {
                qint16 answer = 0;
                modFrmMain::bAskToOverwritePoolIcon(QStringLiteral("Tower"), QImage(), answer);
            },
            {}},
        {"frmAbout", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuAbout"); }, {}},
        // The commands list the About box and the help key show.
        {"frmMessage", Rule::Centred, [](KeyboardDesk&) { modMain::ShowHelp(1); }, {}},
        {"frmExlusionList", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuScanFileExclusionList"); }, {}},
        {"frmDir", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuFindCC2Directory"); }, {}},
        {"frmCommandLine", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuIconProperties"); }, {}},
        {"frmAlign", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuAlignment"); }, {}},
        // A first opening of the script list is centred (later ones come back where left).
        {"frmScriptCommandsList", Rule::Centred, [](KeyboardDesk& d) { d.trigger("mnuScriptCommandsList"); }, {}},
        {"frmSwapIconBars", Rule::OverMain, [](KeyboardDesk& d) { d.trigger("mnuSwapIconBars"); }, {}},
        {"frmMultiDelete", Rule::OverMain, [](KeyboardDesk& d) { d.trigger("mnuMultiDeleteFromIconBarSet"); }, {}},
        {"frmPopupText", Rule::Across,
            [](KeyboardDesk& d) {
                QLineEdit* box = d.box("txtCommand");
                box->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(box, Qt::Key_F2, Qt::ShiftModifier);
            },
            {}},
    };
    return list;
}

QStringList judge(const QWidget& window, Rule rule, const KeyboardDesk& d)
{
    switch (rule) {
    case Rule::Centred:
        return qvtest::settledFaults([&] { return qvtest::centringFaults(window); }, window);
    case Rule::OverMain:
        return qvtest::settledFaults([&] { return qvtest::centredInFaults(window, *d.form); }, window);
    case Rule::Across:
        return qvtest::settledFaults([&] { return qvtest::acrossFaults(window); }, window);
    }
    return {};
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace

class TestDialogPlacement : public QObject
{
    Q_OBJECT

private slots:
    void opensCentredAtItsShownSize_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(openings().size()); ++i)
            QTest::newRow(openings()[size_t(i)].window) << i;
    }

    void opensCentredAtItsShownSize()
    {
        QFETCH(int, row);
        const Opening& o = openings()[size_t(row)];
        const QString name = QString::fromLatin1(o.window);
        for (const QSize& size : qvtest::placementScreens()) {
            KeyboardDesk d;
            qvtest::pinScreen(size);
            // The main window well inside the screen, as a user keeps it.
            const QRect free = plat::availableGeometry();
            d.form->resize(qMin(1100, free.width() - 100), qMin(760, free.height() - 100));
            d.form->move(free.topLeft() + QPoint(20, 20));
            QCoreApplication::processEvents();

            bool seen = false;
            QStringList faults;
            d.prompts.onShown = [&](QDialog& dlg) {
                if (dlg.objectName() == name) {
                    seen = true;
                    faults = judge(dlg, o.rule, d);
                } else if (o.through) {
                    o.through(dlg);
                }
            };
            o.open(d);
            if (!seen) {
                // A window without a modal loop of its own.
                QWidget* w = topLevel(name);
                QVERIFY2(w, qPrintable(name + QStringLiteral(" was not shown")));
                QVERIFY(QTest::qWaitForWindowExposed(w, qvtest::kWindowManagerWaitMs));
                faults = judge(*w, o.rule, d);
                w->close();
                QCoreApplication::processEvents();
            }
            const QString where = QStringLiteral("on a %1 x %2 screen: ").arg(size.width()).arg(size.height());
            QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
