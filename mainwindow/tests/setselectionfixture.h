#pragma once

#include "files/DirFrame.h"
#include "files/frmDir.h"
#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainSets.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "setspools/SetsWindow.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <memory>

namespace selectiontest {

inline const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
inline const QString kTest = QStringLiteral("C:\\CC2\\test.mnu");
inline const QString kOther = QStringLiteral("C:\\CC2\\other.mnu");
inline const QByteArray kTestBytes = "#0,A:[a]a;\r\n#1,B:[b]b;\r\n#100,C:[c]c;\r\n&File:\r\n";
inline const QByteArray kOtherBytes = "#0,O:[o]o;\r\n#1,P:[p]p;\r\n";

// A picture file of 16 by 15 pixels.
inline QByteArray bmpFile()
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// How a modal question is answered: the load mode question by its option (0-2) or Cancel
// (-1), the custom set picker by a file name in a folder, Cancel, or closing it.
struct Answers {
    int mode = 0;
    int modeQuestions = 0;
    QString pickerFolder;
    QString pickerFile;  // "" with a folder: OK on a folder without a file
    bool pickerCancel = false;
    bool pickerClose = false;
    int pickers = 0;
    QString pickerTitle;
    QString pickerShownFolder;
};

// A host folder C:\CC2 with the applications "Test" (slot 0, test.mnu) and "Other" (slot
// 1, other.mnu), the bars docked by their custom alignment, and a main window.
struct Window {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    Answers answers;
    std::unique_ptr<frmMain> form;

    explicit Window(const QByteArray& ini = QByteArray())
    {
        plat::setTwipsPerPixelForTests(15, 15);
        pf.writeFile(kIni,
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolTest=test.mnu\r\n"
            "IconPoolOther=other.mnu\r\n[ALIGNMENT]\r\nView=Custom\r\n"
                + ini);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsSetName[0] = QStringLiteral("Test");
        gsSetName[1] = QStringLiteral("Other");
        gsSetName[52] = QStringLiteral("Custom");
        pf.makeFolder(gsCC2IconDir);
        pf.writeFile(kTest, kTestBytes);
        pf.writeFile(kOther, kOtherBytes);
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->setsWindow().setSetButtonFile(0, kTest);
        form->setsWindow().setSetButtonFile(1, kOther);
        prompts.onModal = [this](QDialog& d) { return answer(d); };
    }
    ~Window()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    int answer(QDialog& d)
    {
        if (auto* q = qobject_cast<frmQuestion*>(&d)) {
            ++answers.modeQuestions;
            if (answers.mode < 0) {
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            } else {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(%1)").arg(answers.mode))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
            return 0;
        }
        if (auto* dir = qobject_cast<frmDir*>(&d)) {
            ++answers.pickers;
            answers.pickerTitle = dir->windowTitle();
            answers.pickerShownFolder = dir->oDir->FilePath();
            if (answers.pickerClose)
                return int(QDialog::Rejected);
            if (answers.pickerCancel) {
                QTest::mouseClick(dir->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
                return 0;
            }
            if (!answers.pickerFolder.isEmpty())
                dir->SetDir(answers.pickerFolder);
            if (!answers.pickerFile.isEmpty())
                dir->SelectFile(answers.pickerFile);
            QTest::mouseClick(dir->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            return 0;
        }
        return int(QDialog::Rejected);
    }

    IconBar* bar(int i) const { return form->findChild<IconBar*>(QStringLiteral("cc2IconBar(%1)").arg(i)); }
    QString panel(const QString& key) const { return form->findChild<QLabel*>(key)->text(); }

    // A bar's places by their BMP, "-" for a separator: "A,-,B".
    QString places(int b) const
    {
        QStringList out;
        const IconBarModel& m = bar(b)->model();
        for (int i = 1; i <= m.ButtonCount(); ++i) {
            const QString bmp = ButtonTag(m.element(i)->tag).value(u"BMP");
            out << (bmp == QLatin1String("Separator") ? QStringLiteral("-") : bmp);
        }
        return out.join(QLatin1Char(','));
    }

    bool changed() const
    {
        for (int b = 0; b < 8; ++b) {
            if (bar(b)->Changed())
                return true;
        }
        return false;
    }

    // Everything a failed read must leave as it was: each bar's Tag, flag, buttons with
    // their tags and pictures' sizes, capacity and missing list, and the docking codes.
    QString dump() const
    {
        QStringList out;
        for (int b = 0; b < 8; ++b) {
            const IconBarModel& m = bar(b)->model();
            QStringList tags;
            for (int i = 1; i <= m.ButtonCount(); ++i)
                tags << m.element(i)->tag + QLatin1Char('@') + QString::number(m.element(i)->picture.width());
            out << bar(b)->property("Tag").toString() + QLatin1Char('|') + QString::number(m.Changed())
                    + QLatin1Char('|') + QString::number(m.MaxButtons()) + QLatin1Char('|')
                    + QString::number(m.ButtonWidth()) + QLatin1Char('|') + m.MissingPics() + QLatin1Char('|')
                    + tags.join(QLatin1Char(';'));
        }
        QStringList codes;
        for (qint16 c : giBarAlign)
            codes << QString::number(c);
        out << codes.join(QLatin1Char(','));
        return out.join(QLatin1Char('\n'));
    }

    // The program's log, every day's file.
    QString log() const { return pf.logText(); }

    // The set strip's button of the slot.
    QAbstractButton* setButton(int slot) const
    {
        return form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(slot));
    }
    // A press on the set button of the slot (the strip acts on the press).
    void press(int slot, Qt::MouseButton button = Qt::LeftButton)
    {
        QAbstractButton* b = setButton(slot);
        QVERIFY2(b, qPrintable(QStringLiteral("no set button %1").arg(slot)));
        QTest::mousePress(b, button);
        QTest::mouseRelease(b, button);
    }
    void select(qint16 slot) { press(slot); }
    // The set buttons pressed, "0" or "0,51".
    QString pressed() const
    {
        QStringList out;
        for (int slot = 0; slot <= 52; ++slot) {
            if (const QAbstractButton* b = setButton(slot); b && b->isChecked())
                out << QString::number(slot);
        }
        return out.join(QLatin1Char(','));
    }

    // The set of slot 0 shown, as after a selection with nothing loaded.
    void showTest()
    {
        select(0);
        QCOMPARE(giCurSet, qint16(0));
        prompts.boxes.clear();
    }
    // An unsaved edit: a button added to bar 0 by hand.
    void editBar0()
    {
        // As a drop onto the bar leaves it.
        bar(0)->AddIcon(QStringLiteral("E"), QStringLiteral("e"), QStringLiteral("KEY:E;BMP:E;TIP:e;CMD:e`"));
        bar(0)->setChanged(true);
    }
};

}  // namespace selectiontest
