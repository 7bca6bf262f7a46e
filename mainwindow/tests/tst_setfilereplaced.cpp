// The set shown in the bars keeps the file it was read from when Add Application points its
// button at another menu file: a save into that other file, through the Save Set dialog or
// the quiet save of Swap Pull-Down Menu Structure, asks first, as a save into any file but
// the set's own does. The program is started as its main() starts it, on a copy of the demo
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
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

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
    QTest::addColumn<int>("answer");
    for (const bool swap : {false, true}) {
        const char* way = swap ? "Swap Pull-Down Menu Structure" : "Save Set";
        QTest::addRow("%s, No: nothing written", way) << swap << int(modPrompt::vbNo);
        QTest::addRow("%s, Yes: written", way) << swap << int(modPrompt::vbYes);
    }
}

void TestSetFileReplaced::aSaveIntoTheFileAddApplicationNamesAsksFirst()
{
    QFETCH(bool, swap);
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

    // The next save goes to the button's file, which is not the one the bars' set came from.
    d.prompts.boxes.clear();
    d.prompts.answers = {answer};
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

    // The file as the save dialog's picker spells it.
    QCOMPARE(d.prompts.texts().size(), 1);
    QCOMPARE(d.prompts.texts().front().toLower(),
        (QStringLiteral("FILE: ") + kNewCity
            + QStringLiteral("\r\n\r\nA backup will be created in C:\\Quorvane\\Backup\r\n\r\nFile Exists - Overwrite "
                             "this file?"))
            .toLower());
    QCOMPARE(d.prompts.boxes.front().style & 0xF, int(modPrompt::vbYesNo));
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
