/*
 * Tests the question dialogs that modFrmMain shows (replace text, replace picture, overwrite pool
 * icon) and the bar counts dialog frmBarInfo. Each question test installs host.prompts.onModal,
 * which receives the dialog while it is modal. An inspect lambda checks the dialog's contents,
 * then runs the data row's Action, and the test compares the function's bool result (and iAnswer)
 * with the row. The Screen fixture pins a 1024 by 768 screen for the test's lifetime. The
 * frmBarInfo tests check counts, drawn rules, font sizes, layout and which inputs close it, and
 * some tests save screenshots under the build folder.
 */
#include "iconviews/tests/iconbarfixture.h"

#include "iconviews/dialogparts.h"
#include "iconviews/frmAddIcon.h"
#include "iconviews/frmBarInfo.h"
#include "iconviews/frmReplaceIconPic.h"
#include "iconviews/frmReplaceIconText.h"
#include "iconviews/modFrmMainQuestions.h"

#include "platform/screen.h"
#include "services/twipsgeometry.h"
#include "testsupport/framecheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace iconbartest;

namespace {

QImage square(QRgb c, int side = 16)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Where the screenshots go: the build folder, never the source tree.
QString shotPath(const QString& name)
{
    return QStringLiteral(QV_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png");
}

// The folder is created first because saving an image does not create missing folders. If the save
// fails, QVERIFY records the failure and returns from this helper only.
void saveShot(QWidget& w, const QString& name)
{
    QDir().mkpath(QStringLiteral(QV_BINARY_DIR "/screenshots"));
    QVERIFY(w.grab().save(shotPath(name)));
}

// What the user does in the dialog while it is shown.
using Action = std::function<void(QDialog&)>;

// Finds the button by its object name when the action runs. The captured pointer is a string
// literal, so it outlives the lambda.
Action press(const char* button)
{
    return
        [button](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton); };
}

Action key(Qt::Key k)
{
    return [k](QDialog& d) { QTest::keyClick(&d, k); };
}

// Sets both screen rectangles for the test and clears them to empty rectangles on destruction, so
// later tests do not inherit them.
struct Screen {
    Screen() { plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)); }
    ~Screen() { plat::setScreenForTests(QRect(), QRect()); }
};

}  // namespace

class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void replaceText_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << press("cmdOK") << true;
        QTest::newRow("No") << press("cmdCancel") << false;
        QTest::newRow("Esc") << key(Qt::Key_Escape) << false;
        // Closing the window without pressing any button counts as No.
        QTest::newRow("closed") << Action([](QDialog& d) { d.close(); }) << false;
        // Enter answers Yes only because OK has focus. The replacePic row without a focused button
        // answers No.
        QTest::newRow("Enter on Yes") << Action([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->setFocus();
            QTest::keyClick(&d, Qt::Key_Return);
        }) << true;
    }
    void replaceText()
    {
        QFETCH(Action, action);
        QFETCH(bool, answer);
        Screen screen;
        HostFolder host;
        // Set before the cast, so the test shows the hook ran even for a dialog of another type.
        bool seen = false;
        const auto inspect = [&](QDialog& d) {
            seen = true;
            auto* form = qobject_cast<frmReplaceIconText*>(&d);
            // Other dialog types pass through unchecked.
            if (!form)
                return;
            // Showing the dialog lets clicks and keys reach it, and makes the later check of
            // isVisible mean something.
            d.show();
            QCOMPARE(d.windowTitle(), QStringLiteral("Copy Icon Button Text"));
            QCOMPARE(form->txtOldCmd->text(), QStringLiteral("OLD;"));
            QCOMPARE(form->txtNewCmd->text(), QStringLiteral("NEW;"));
            QCOMPARE(form->txtOldTip->text(), QStringLiteral("Old tip"));
            QCOMPARE(form->txtNewTip->text(), QStringLiteral("New tip"));
            QVERIFY(form->txtOldCmd->isReadOnly());
            QCOMPARE(form->picOld[1]->picture().pixel(0, 0), qRgb(255, 0, 0));
            QCOMPARE(form->picNew[0]->picture().pixel(0, 0), qRgb(0, 0, 255));
            QCOMPARE(form->picNew[1]->size(), QSize(16, 16));
            // mbCancel is already set before any action is taken.
            QVERIFY(form->mbCancel);
            action(d);
            // Every action, whether it answers or only closes, must leave the dialog hidden.
            QVERIFY(!d.isVisible());
        };
        host.prompts.onModal = [&](QDialog& d) {
            inspect(d);
            // Every row returns 0 here, yet the answers differ, so the result comes from the
            // form's own state and not from this return code.
            return 0;
        };
        QCOMPARE(
            modFrmMain::bAskToReplaceText(QStringLiteral("OLD;"), QStringLiteral("NEW;"), QStringLiteral("Old tip"),
                QStringLiteral("New tip"), square(qRgb(255, 0, 0)), square(qRgb(0, 0, 255))),
            answer);
        QVERIFY(seen);
    }

    void replacePic_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << press("cmdOK") << true;
        QTest::newRow("No") << press("cmdCancel") << false;
        QTest::newRow("Esc") << key(Qt::Key_Escape) << false;
        // No button is the default, so Return with nothing focused presses nothing and the answer
        // is No.
        QTest::newRow("Enter with no button focused") << key(Qt::Key_Return) << false;
    }
    void replacePic()
    {
        QFETCH(Action, action);
        QFETCH(bool, answer);
        Screen screen;
        HostFolder host;
        const auto inspect = [&](QDialog& d) {
            auto* form = qobject_cast<frmReplaceIconPic*>(&d);
            if (!form)
                return;
            d.show();
            QCOMPARE(d.windowTitle(), QStringLiteral("Copy Icon Button Picture"));
            QCOMPARE(form->txtOldPic->text(), QStringLiteral("#Icons\\a.bmp"));
            QCOMPARE(form->txtNewPic->text(), QStringLiteral("LINE"));
            QCOMPARE(form->picOld->picture().pixel(0, 0), qRgb(255, 0, 0));
            QCOMPARE(form->picNew->picture().pixel(0, 0), qRgb(0, 255, 0));
            action(d);
        };
        host.prompts.onModal = [&](QDialog& d) {
            inspect(d);
            return 0;
        };
        QCOMPARE(modFrmMain::bAskToReplacePic(QStringLiteral("#Icons\\a.bmp"), square(qRgb(255, 0, 0)),
                     QStringLiteral("LINE"), square(qRgb(0, 255, 0))),
            answer);
    }

    void overwritePoolIcon_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("choice");
        // Untouched, the second option is checked (see optQuestion[1] below), so OK reports choice
        // 1.
        QTest::newRow("OK untouched") << press("cmdOK") << true << 1;
        QTest::newRow("OK with the first option") << Action([](QDialog& d) {
            // Control-array members are named with their index in parentheses.
            d.findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->setChecked(true);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        }) << true << 0;
        // Cancel leaves iAnswer at its starting 42.
        QTest::newRow("Cancel") << press("cmdCancel") << false << 42;
        QTest::newRow("Esc") << key(Qt::Key_Escape) << false << 42;
        QTest::newRow("closed") << Action([](QDialog& d) { d.close(); }) << false << 42;
    }
    void overwritePoolIcon()
    {
        QFETCH(Action, action);
        QFETCH(bool, answer);
        QFETCH(int, choice);
        Screen screen;
        HostFolder host;
        const auto inspect = [&](QDialog& d) {
            auto* form = qobject_cast<frmAddIcon*>(&d);
            if (!form)
                return;
            d.show();
            QCOMPARE(form->txtIconName->text(), QStringLiteral("Tree"));
            QVERIFY(form->picOld->isVisible());
            QVERIFY(form->optQuestion[1]->isChecked());
            QCOMPARE(form->miReturn, qint16(0));
            action(d);
            QVERIFY(!d.isVisible());
        };
        host.prompts.onModal = [&](QDialog& d) {
            inspect(d);
            return 0;
        };
        qint16 iAnswer = 42;
        QCOMPARE(modFrmMain::bAskToOverwritePoolIcon(QStringLiteral("Tree"), square(qRgb(1, 2, 3)), iAnswer), answer);
        QCOMPARE(int(iAnswer), choice);
    }

    // The same question asked twice must not remember the first answer. OK and then no action
    // gives true and then false, and a cancelled overwrite leaves iAnswer at 5 both times.
    void everyQuestionStartsAfresh()
    {
        Screen screen;
        HostFolder host;
        QList<Action> actions{press("cmdOK"), Action([](QDialog&) {})};
        // Actions are taken in order, one per dialog. Because actions is captured by reference,
        // the list assigned later is seen here too.
        const auto inspect = [&](QDialog& d) { actions.takeFirst()(d); };
        host.prompts.onModal = [&](QDialog& d) {
            inspect(d);
            return 0;
        };
        const QImage pic = square(qRgb(0, 0, 0));
        QVERIFY(modFrmMain::bAskToReplacePic(QStringLiteral("a"), pic, QStringLiteral("b"), pic));
        QVERIFY(!modFrmMain::bAskToReplacePic(QStringLiteral("a"), pic, QStringLiteral("b"), pic));
        actions = {press("cmdCancel"), Action([](QDialog&) {})};
        qint16 iAnswer = 5;
        QVERIFY(!modFrmMain::bAskToOverwritePoolIcon(QStringLiteral("k"), pic, iAnswer));
        QVERIFY(!modFrmMain::bAskToOverwritePoolIcon(QStringLiteral("k"), pic, iAnswer));
        QCOMPARE(iAnswer, qint16(5));
    }

    // With no default or auto-default button anywhere, Return never presses a button by itself.
    void noButtonIsTheDefault()
    {
        frmReplaceIconText text;
        frmReplaceIconPic pic;
        frmAddIcon add;
        for (QDialog* d : {static_cast<QDialog*>(&text), static_cast<QDialog*>(&pic), static_cast<QDialog*>(&add)})
            for (QPushButton* b : d->findChildren<QPushButton*>())
                QVERIFY(!b->isDefault() && !b->autoDefault());
    }

    void barCounts()
    {
        Screen screen;
        HostFolder host;
        // bars points into models, so models must outlive every frmBarInfo built from it.
        std::array<IconBarModel, 8> models;
        std::array<const IconBarModel*, 8> bars{};
        for (int i = 0; i < 8; ++i) {
            models[std::size_t(i)].setBarIndex(i);
            models[std::size_t(i)].setMaxButtons(48);
            bars[std::size_t(i)] = &models[std::size_t(i)];
        }
        {
            // Built before any icons are added, so every count reads 0.
            frmBarInfo empty(bars);
            for (int i = 0; i < 8; ++i) {
                QCOMPARE(empty.labBarNum[i]->text(), QString::number(i));
                QCOMPARE(empty.labNumButtons[i]->text(), QStringLiteral("0"));
            }
            // Row 8 is the total row. Its count label is also reachable by the name
            // labNumButtons(8).
            QCOMPARE(empty.labBarNum[8]->text(), QStringLiteral("Total"));
            QCOMPARE(empty.findChild<QLabel*>(QStringLiteral("labNumButtons(8)"))->text(), QStringLiteral("0"));
        }
        // 45 picture buttons and 3 separators on bar 2, 5 buttons on bar 7.
        for (int k = 1; k <= 48; ++k) {
            // k = 16, 32 and 48 become separators, leaving 45 picture buttons. Bar 2 still shows
            // 48, so separators are counted, and the total is 48 + 5 = 53.
            if (k % 16 == 0)
                models[2].AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"), separatorTag(k));
            else
                models[2].AddIcon(
                    QStringLiteral("P"), QStringLiteral("P"), buttonTag(QStringLiteral("P%1").arg(k), QString()));
        }
        for (int k = 1; k <= 5; ++k)
            models[7].AddIcon(
                QStringLiteral("Q"), QStringLiteral("Q"), buttonTag(QStringLiteral("Q%1").arg(k), QString()));
        // A new dialog is built after the icons are added, and it reads the current counts.
        frmBarInfo info(bars);
        QCOMPARE(info.labNumButtons[2]->text(), QStringLiteral("48"));
        QCOMPARE(info.labNumButtons[7]->text(), QStringLiteral("5"));
        QCOMPARE(info.labNumButtons[8]->text(), QStringLiteral("53"));
        QCOMPARE(info.windowTitle(), QString());
        info.show();
        saveShot(info, QStringLiteral("frmBarInfo"));
        // The rules under the header, between bars 3 and 4, above and under the total.
        const QImage shot = info.grab().toImage();
        // The y values are in twips and pixelsY converts them to pixels. The pixel at the
        // horizontal centre of each rule must be dark, with a gray level under 128.
        for (const int y : {240, 1215, 2130, 2370})
            QVERIFY2(qGray(shot.pixel(shot.width() / 2, services::pixelsY(y))) < 128, qPrintable(QString::number(y)));
    }

    // The box is as wide as its texts at the form's font need, "Buttons" and "Total" among
    // them: no text shrinks to fit a box the host's narrower font was measured for.
    void barCountsShowTheirTextsWhole()
    {
        Screen screen;
        // Built with every bar pointer null, since only layout and fonts are checked.
        frmBarInfo info({});
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        const QStringList faults = qvtest::frameFaults(info);
        QVERIFY2(faults.isEmpty(), qPrintable(qvtest::frameFaultText(info, faults)));
        // Every label must keep 9.75 points. A label shrunk to fit would fail here.
        for (const QLabel* l : info.findChildren<QLabel*>())
            QVERIFY2(qFuzzyCompare(l->font().pointSizeF(), 9.75),
                qPrintable(QStringLiteral("%1 at %2 points").arg(l->objectName()).arg(l->font().pointSizeF())));
    }

    void barCountsClose_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("Esc") << key(Qt::Key_Escape);
        // F11 closes the dialog like Esc, while F10 and other keys leave it open (see
        // otherKeysKeepTheCountsOpen).
        QTest::newRow("F11") << key(Qt::Key_F11);
        // A click anywhere, whether on the window, the picture box, a header or a count, closes
        // the dialog.
        QTest::newRow("click on the window") << Action([](QDialog& d) { QTest::mouseClick(&d, Qt::LeftButton); });
        QTest::newRow("click on the picture box") << Action(
            [](QDialog& d) { QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("picBarInfo")), Qt::LeftButton); });
        QTest::newRow("click on a header") << Action(
            [](QDialog& d) { QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("label3")), Qt::LeftButton); });
        QTest::newRow("click on a count") << Action([](QDialog& d) {
            QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("labNumButtons(8)")), Qt::LeftButton);
        });
    }
    void barCountsClose()
    {
        QFETCH(Action, action);
        Screen screen;
        frmBarInfo info({});
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        action(info);
        QVERIFY(!info.isVisible());
    }

    void otherKeysKeepTheCountsOpen()
    {
        Screen screen;
        frmBarInfo info({});
        info.show();
        QTest::keyClick(&info, Qt::Key_F10);
        QTest::keyClick(&info, Qt::Key_A);
        QVERIFY(info.isVisible());
    }

    void screenshots()
    {
        Screen screen;
        frmReplaceIconText text;
        text.setOldCmd(QStringLiteral("{LINE;}ZOOMIN;"));
        text.setNewCmd(QStringLiteral("{;}LINE;"));
        text.setOldTip(QStringLiteral("Zoom in"));
        text.setNewTip(QStringLiteral("Draw a line"));
        text.setOldPic(square(qRgb(200, 0, 0)));
        text.setNewPic(square(qRgb(0, 0, 200)));
        text.show();
        saveShot(text, QStringLiteral("frmReplaceIconText"));

        frmReplaceIconPic pic;
        pic.setOldPicTxt(QStringLiteral("#Icons\\a.bmp"));
        pic.setNewPicTxt(QStringLiteral("LINE"));
        pic.setOldPic(square(qRgb(200, 0, 0)));
        pic.setNewPic(square(qRgb(0, 0, 200)));
        pic.show();
        saveShot(pic, QStringLiteral("frmReplaceIconPic"));

        frmAddIcon add;
        add.setIconName(QStringLiteral("Tree"));
        add.setOldPic(square(qRgb(0, 150, 0)));
        add.show();
        saveShot(add, QStringLiteral("frmAddIcon"));
        // Every control lies inside its window.
        for (QWidget* w : {static_cast<QWidget*>(&text), static_cast<QWidget*>(&pic), static_cast<QWidget*>(&add)})
            for (QWidget* c : w->findChildren<QWidget*>())
                if (c->isVisible() && c->x() >= 0)
                    QVERIFY2(w->rect().contains(c->geometry()), qPrintable(c->objectName()));
    }
};

// The dialogs are widgets, so this test needs a full GUI application.
QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
