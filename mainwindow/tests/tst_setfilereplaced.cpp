// The set shown in the bars keeps the file it was read from when Add Application points its
// button at another menu file: a save into that other file, through the Save Set dialog or
// the quiet save of Swap Pull-Down Menu Structure, asks first, as a save into any file but
// the set's own does, in one question that names both files, whatever the "Ask to Overwrite
// Changes" option says. The program is started as its main() starts it, on a copy of the demo
// host.
#include "mainwindow/frmAddApp.h"
#include "mainwindow/frmMainStrips.h"

#include "setspools/AppStrip.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmQuestion.h"
#include "setspools/frmSaveIconBarSet.h"
#include "tests/e2e/installation.h"

#include "platform/fileops.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace {

using e2e::panelText;

const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kNewCity = QStringLiteral("C:\\CC2\\newcity.mnu");
const QByteArray kNewCitySet = "#Map:\r\n#0,#Icons\\Well.bmp:[A well]WELL;\r\n&Menu\r\n";

qint16 slotNamed(const QString& name)
{
    for (int i = 0; i < 51; ++i) {
        if (gsSetName[std::size_t(i)] == name)
            return qint16(i);
    }
    return -1;
}

void clickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    QVERIFY2(found.size() == 1, qPrintable(text));
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.front()).center());
    QCOMPARE(list->currentItem(), found.front());
}

// What the real message box was given to show, read off it while it is open.
struct Handed {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Every box from now on shown for real, as the program shows it without a test; each is read
// and answered with the button of answer once its modal loop runs.
void answerRealBoxes(e2e::Installation& d, QList<Handed>& handed, int answer)
{
    d.prompts.onBox = [&handed, answer](const modPrompt::MsgBoxCall& call) {
        QTimer::singleShot(0, [&handed, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Handed h{box->text(), box->icon(), {}, box->standardButton(box->defaultButton())};
            for (QAbstractButton* b : box->buttons())
                h.buttons << box->standardButton(b);
            std::sort(h.buttons.begin(), h.buttons.end());
            handed << h;
            box->button(answer == modPrompt::vbYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        // A box the timer did not find must not stay open for ever; the guard ends with the box.
        const QObject whileOpen;
        QTimer::singleShot(20000, &whileOpen, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(-1);
        });
        return modPrompt::msgBoxShower()(call);
    };
}

}  // namespace

class TestSetFileReplaced : public QObject
{
    Q_OBJECT
private slots:
    void aSaveIntoTheFileAddApplicationNamesAsksFirst_data();
    void aSaveIntoTheFileAddApplicationNamesAsksFirst();
};

void TestSetFileReplaced::aSaveIntoTheFileAddApplicationNamesAsksFirst_data()
{
    QTest::addColumn<bool>("swap");  // Swap Pull-Down Menu Structure, else Save Set
    QTest::addColumn<bool>("ask");  // the "Ask to Overwrite Changes" option
    QTest::addColumn<int>("answer");
    for (const bool swap : {false, true})
        for (const bool ask : {true, false}) {
            const char* way = swap ? "Swap Pull-Down Menu Structure" : "Save Set";
            const char* option = ask ? "asking to overwrite changes" : "not asking to overwrite changes";
            QTest::addRow("%s, %s, No: nothing written", way, option) << swap << ask << int(modPrompt::vbNo);
            QTest::addRow("%s, %s, Yes: written", way, option) << swap << ask << int(modPrompt::vbYes);
        }
}

void TestSetFileReplaced::aSaveIntoTheFileAddApplicationNamesAsksFirst()
{
    QFETCH(bool, swap);
    QFETCH(bool, ask);
    QFETCH(int, answer);
    e2e::Installation d;
    d.pf.writeFile(kNewCity, kNewCitySet);
    frmMain* form = d.start();
    QVERIFY(form);
    const qint16 cty = slotNamed(QStringLiteral("CTY"));
    QVERIFY(cty >= 0);

    // The city's set in the bars.
    d.next = [](QDialog& dialog) {
        if (auto* q = qobject_cast<frmQuestion*>(&dialog)) {
            q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
            QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        }
    };
    QTest::mouseClick(form->strips().setStrip->button(cty), Qt::LeftButton);
    QCOMPARE(giCurSet, cty);
    QCOMPARE(panelText(*form, "MnuFile"), QStringLiteral("IconBar Set: ") + kCity);
    const QByteArray city = d.pf.readFile(kCity);

    // Add Application replaces CTY's entry: its menu file is newcity.mnu from now on.
    d.next = [&d](QDialog& dialog) {
        auto* add = qobject_cast<frmAddApp*>(&dialog);
        if (!add)
            return;
        clickRow(add->lbUnknownMnuFiles, QStringLiteral("newcity.mnu"));
        add->txtAppName->selectAll();
        QTest::keyClicks(add->txtAppName, QStringLiteral("CTY"));
        d.prompts.answers = {int(modPrompt::vbYes)};
        QTest::mouseClick(add->cmdAdd, Qt::LeftButton);
        QTest::mouseClick(add->cmdClose, Qt::LeftButton);
    };
    d.prompts.boxes.clear();
    form->findChild<QAction*>(QStringLiteral("mnuAddApplication"))->trigger();
    QVERIFY2(d.prompts.texts().value(0).startsWith(QLatin1String("REPLACE Existing Application?")),
        qPrintable(d.prompts.texts().join(u'|')));
    QCOMPARE(form->strips().setStrip->button(cty)->toolTip(), kNewCity);
    QCOMPARE(giCurSet, cty);
    if (!ask) {
        form->findChild<QAction*>(QStringLiteral("mnuAskToOverwriteChanges"))->trigger();
        QVERIFY(!gbAskToOverwriteChanges);
    }

    // The next save goes to the button's file, which is not the one the bars' set came from.
    d.prompts.boxes.clear();
    QList<Handed> handed;
    answerRealBoxes(d, handed, answer);
    int dialogs = 0;
    d.next = [&dialogs](QDialog& dialog) {
        ++dialogs;
        if (auto* save = qobject_cast<frmSaveIconBarSet*>(&dialog)) {
            QCOMPARE(save->findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), QStringLiteral("newcity.mnu"));
            QTest::mouseClick(save->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            // Refused, the dialog stays for another choice.
            if (save->result() != QDialog::Accepted)
                QTest::mouseClick(save->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        } else if (auto* chooser = qobject_cast<frmChooseMenu*>(&dialog)) {
            // The swap's base menu: the CC2 menu.
            QTest::mouseClick(chooser->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(0)")), Qt::LeftButton);
            QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        }
    };
    if (swap)
        form->findChild<QAction*>(QStringLiteral("mnuSwapPullDownMenuStructure"))->trigger();
    else
        QTest::mouseClick(form->strips().cmdSaveIconBarSet, Qt::LeftButton);
    d.next = nullptr;

    d.prompts.onBox = nullptr;

    // One question, naming the file the set was loaded from and the one it would be written
    // into (as the save dialog's picker spells it: its folder in lower case); No is its default.
    const QString target = swap ? kNewCity : kNewCity.toLower();
    const QString question = QStringLiteral("FILE: ") + target
        + QStringLiteral("\r\n\r\nThe IconBar Set shown was loaded from ") + kCity
        + QStringLiteral(", not from this file; its button names this file now.\r\n\r\nA backup will be created in "
                         "C:\\Quorvane\\Backup\r\n\r\nFile Exists - Replace it with the set loaded from ")
        + kCity + u'?';
    QCOMPARE(d.prompts.texts(), QStringList{question});
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.front().text, question);
    QCOMPARE(handed.front().icon, QMessageBox::Question);
    QCOMPARE(handed.front().buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    QCOMPARE(handed.front().defaultButton, QMessageBox::No);
    // Swap: the chooser only after Yes. Save Set: the dialog.
    QCOMPARE(dialogs, swap ? (answer == modPrompt::vbYes ? 1 : 0) : 1);
    QCOMPARE(d.pf.readFile(kCity), city);
    if (answer == modPrompt::vbNo) {
        QCOMPARE(d.pf.readFile(kNewCity), kNewCitySet);
        QVERIFY(!plat::pathExists(QStringLiteral("C:\\Quorvane\\Backup\\newcity.mnu")));
    } else {
        const QByteArray written = d.pf.readFile(kNewCity);
        QVERIFY2(written.contains("[A house]") || written.contains("House.bmp"), written.constData());
        QVERIFY(!written.contains("WELL;"));
        QCOMPARE(d.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\newcity.mnu")), kNewCitySet);
        QCOMPARE(panelText(*form, "MnuFile").toLower(), (QStringLiteral("IconBar Set: ") + kNewCity).toLower());
        // Now the set's own file: the next save asks nothing.
        d.prompts.boxes.clear();
        d.next = [](QDialog& dialog) {
            if (auto* save = qobject_cast<frmSaveIconBarSet*>(&dialog))
                QTest::mouseClick(save->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
        QTest::mouseClick(form->strips().cmdSaveIconBarSet, Qt::LeftButton);
        d.next = nullptr;
        QCOMPARE(d.prompts.texts(), QStringList());
    }
}

QTEST_MAIN(TestSetFileReplaced)
#include "tst_setfilereplaced.moc"
