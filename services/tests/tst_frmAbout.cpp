/*
 * Checks the About window in a fresh DialogFixture per test, on a 1024 x 768 screen with the clock
 * fixed, so the year in the legal notice is known. Nothing real is opened. The recorded shell
 * stands in for web pages and help topics, and the answered prompts stand in for message boxes.
 * The onModal hook catches the Legal message window and closes it before it waits for the user.
 * Link tests write the settings file into the program folder before the window is built. The
 * splash and screenshot tests run checkNothingClipped on the shown window and save a picture of it
 * under the build folder.
 */
#include "services/tests/dialogfixture.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/frmAbout.h"
#include "services/frmMessage.h"
#include "services/modUtilWeb.h"
#include "testsupport/qvtest.h"
#include "services/rtf.h"

#include "platform/screen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>

namespace {

// The settings file the links test writes its [INTERNET] section into. The row's relative mail
// page "mail.html" comes out as C:\Quorvane\mail.html, which is this file's folder.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

// For each visible label: it must lie inside the window, its text must fit its width and its
// font's height, and it must overlap no other visible label. An empty label skips the fit and
// overlap checks of its own, but still counts as the "other" for the rest. Every button, shown or
// hidden, must lie inside the window, with its text narrower than its width by more than 4 pixels.
void checkNothingClipped(const frmAbout& about)
{
    const QList<QLabel*> labels = about.findChildren<QLabel*>();
    for (const QLabel* l : labels) {
        if (!l->isVisible())
            continue;
        // Label geometry is in the parent's coordinates and about.rect() starts at 0,0, so the
        // comparison holds for labels placed directly on the window.
        QVERIFY2(about.rect().contains(l->geometry()), qPrintable(l->objectName()));
        if (l->text().isEmpty())
            continue;
        const QFontMetrics m(l->font());
        QVERIFY2(m.horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
        QVERIFY2(m.height() <= l->height(), qPrintable(l->objectName()));
        for (const QLabel* other : labels)
            if (other != l && other->isVisible())
                QVERIFY2(!l->geometry().intersects(other->geometry()),
                    qPrintable(l->objectName() + QStringLiteral(" / ") + other->objectName()));
    }
    const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
    for (const QPushButton* b : buttons) {
        QVERIFY2(about.rect().contains(b->geometry()), qPrintable(b->objectName()));
        QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width() - 4, qPrintable(b->objectName()));
    }
}

}  // namespace

class TestFrmAbout : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so each test starts with no shell calls and no
    // prompt boxes recorded.
    std::unique_ptr<DialogFixture> m_fx;

private slots:
    void init()
    {
        m_fx = std::make_unique<DialogFixture>();
        services::setNowForTests(QDateTime(QDate(2026, 12, 13), QTime(8, 25, 3)));
    }

    void cleanup() { m_fx.reset(); }

    void loadFillsNameVersionAndCopyright()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Quorvane 1.3.2"));
        QCOMPARE(about.txtTitle->text(), QStringLiteral("Quorvane"));
        QCOMPARE(about.txtVersion->text(), QStringLiteral(" Version 1.3.2"));
        QCOMPARE(about.txtCopyright->text(), QStringLiteral("Copyright (c) the Quorvane developers"));
        QVERIFY(!about.txtVersion->isEnabled());
        QCOMPARE(about.size(), QSize(506, 389));
        // The window is centred on the screen before it is shown: its frame's centre is (511,383),
        // the same as the screen rectangle's.
        QCOMPARE(about.frameGeometry().center(), QRect(0, 0, 1024, 768).center());
        about.show();
        // Showing the window puts the keyboard on the Acknowledgements button.
        QCOMPARE(about.focusWidget(), about.cmdAcknowledgements);
    }

    void f1AndEscClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void f1AndEscClose()
    {
        QFETCH(int, key);
        frmAbout about;
        about.show();
        // The key goes to the Commands button, not the window. The test then requires the window
        // to close with no shell call and no box, so the key never presses that button.
        QTest::keyClick(about.cmdCommands, Qt::Key(key));
        QVERIFY(!about.isVisible());
        QVERIFY(m_fx->shell.shell().calls.isEmpty());
        QVERIFY(m_fx->prompts.boxes.isEmpty());

        about.show();
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void thanksOpensTheAcknowledgements()
    {
        frmAbout about;
        QTest::mouseClick(about.cmdAcknowledgements, Qt::LeftButton);
        QCOMPARE(m_fx->shell.shell().calls.size(), 1);
        // The one shell call's first argument ends with the help topic string naming the
        // Acknowledgements page.
        QVERIFY(m_fx->shell.shell().calls.first().arguments.first().endsWith(
            QStringLiteral("TOP~Acknowledgements@REL~Overview@RTF~RUN@")));
    }

    void commandsShowTheProgramsListAndLegalAMessageWindow()
    {
        struct Seen {
            QString title;
            QString text;
            bool iconMatches = false;
            qint32 height = 0;
            qint32 width = 0;
            QStringList tags;
        };
        QList<Seen> seen;
        // Every modal dialog answers Rejected at once, so exec returns without a user. Only
        // message windows are recorded, with what the window showed just before it would have
        // waited.
        m_fx->prompts.onModal = [&](QDialog& dlg) {
            if (auto* m = qobject_cast<frmMessage*>(&dlg)) {
                Seen s{m->windowTitle(), rtf::plainText(*m->rtfMain->document()), false, m->Height(), m->Width(), {}};
                // The window icon at 32 pixels must match the seventh picture of picIcon.
                s.iconMatches = m->windowIcon().pixmap(32).toImage() == m->picIcon.at(6)->pixmap().toImage();
                for (const QToolButton* b : std::as_const(m->cmdBtn))
                    s.tags << b->property("Tag").toString();
                seen.append(s);
            }
            return int(QDialog::Rejected);
        };
        int commandsShown = 0;
        // A static hook shared by every frmAbout. It is cleared right after the first click, so
        // the second click shows that without an installed list the button does nothing and opens
        // no window.
        frmAbout::setCommandsList([&] { ++commandsShown; });
        frmAbout about;
        QTest::mouseClick(about.cmdCommands, Qt::LeftButton);
        frmAbout::setCommandsList({});
        QCOMPARE(commandsShown, 1);
        // Without a list installed the button shows nothing.
        QTest::mouseClick(about.cmdCommands, Qt::LeftButton);
        QVERIFY(seen.isEmpty());
        QVERIFY(m_fx->prompts.boxes.isEmpty());

        QTest::mouseClick(about.cmdLegal, Qt::LeftButton);
        QCOMPARE(seen.size(), 1);
        const Seen legal = seen.at(0);
        QCOMPARE(legal.title, QStringLiteral("Legal Disclaimer"));
        QVERIFY(legal.iconMatches);
        QCOMPARE(legal.height, 4800);
        QCOMPARE(legal.width, 6090);
        // The message window's four buttons: the first three tagged Visible, the last Invisible.
        QCOMPARE(legal.tags,
            QStringList({QStringLiteral("Visible"), QStringLiteral("Visible"), QStringLiteral("Visible"),
                QStringLiteral("Invisible")}));
        QVERIFY(legal.text.startsWith(QStringLiteral("Quorvane Copyright \u00a9 2026 ")));
        QVERIFY(legal.text.contains(QStringLiteral("Quorvane is provided as is")));
        QCOMPARE(legal.text, frmAbout::LegalNotice());
        // The notice holds four blank-line breaks between its paragraphs.
        QCOMPARE(legal.text.count(QStringLiteral("\r\n\r\n")), 4);
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("opened");  // empty: nothing opened
        // All three link keys. The web sites are full addresses; the mail page is a bare file
        // name.
        const QByteArray all = "[INTERNET]\r\nWebSiteZRT=https://quorvane.example/\r\nmailzrt=mail.html\r\n"
                               "WebSitePF=https://publisher.example/\r\n";
        QTest::newRow("web site") << "txtWebsiteZRT" << all << "https://quorvane.example/";
        QTest::newRow("mail page") << "txtEmailZRT" << all << "C:\\Quorvane\\mail.html";
        QTest::newRow("publisher") << "txtWebsitePF" << all << "https://publisher.example/";
        QTest::newRow("empty web site") << "txtWebsiteZRT" << QByteArray() << QString();
        QTest::newRow("empty mail page") << "txtEmailZRT" << QByteArray() << QString();
        QTest::newRow("empty publisher") << "txtWebsitePF" << QByteArray() << QString();
    }

    void links()
    {
        QFETCH(QString, link);
        QFETCH(QByteArray, settings);
        QFETCH(QString, opened);
        // The empty rows write no file, so every link key is missing.
        if (!settings.isEmpty())
            m_fx->pf.writeFile(kIni, settings);
        frmAbout about;
        auto* label = about.findChild<QLabel*>(link);
        QVERIFY(label);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::LeftButton);
        if (opened.isEmpty()) {
            QVERIFY(m_fx->shell.shell().calls.isEmpty());
            // With no address, nothing is launched and no box appears. The only trace is the
            // message handler's last text naming LaunchWebsite.
            QVERIFY(msgHandler().lastText().contains(QStringLiteral("LaunchWebsite")));
        } else {
            QCOMPARE(m_fx->shell.shell().calls.size(), 1);
            QCOMPARE(m_fx->shell.shell().calls.first().kind, QStringLiteral("url"));
            QCOMPARE(m_fx->shell.shell().calls.first().program, opened);
        }
        QVERIFY(m_fx->prompts.boxes.isEmpty());
    }

    void noBrowser()
    {
        // The recorded shell now reports failure, so LaunchWebsite shows its one "Browser Not
        // Found" box.
        m_fx->shell.shell().result = false;
        modUtilWeb::LaunchWebsite(QStringLiteral("https://quorvane.example/"));
        QCOMPARE(m_fx->prompts.boxes.size(), 1);
        QCOMPARE(m_fx->prompts.boxes.first().text, QStringLiteral("Could not find associated Browser"));
        QCOMPARE(m_fx->prompts.boxes.first().title, QStringLiteral("Browser Not Found"));
        QCOMPARE(m_fx->prompts.boxes.first().style, 48);
    }

    void servesAsSplashWindow()
    {
        // What the main window's start-up does with it.
        frmAbout splash;
        splash.setWindowTitle(QStringLiteral("Loading..."));
        splash.setWindowFlag(Qt::FramelessWindowHint, true);
        for (QWidget* b : {static_cast<QWidget*>(splash.cmdOK), static_cast<QWidget*>(splash.cmdLegal),
                 static_cast<QWidget*>(splash.cmdAcknowledgements), static_cast<QWidget*>(splash.cmdCommands)})
            b->hide();
        splash.show();
        // Disabled after showing, as start-up leaves it. Esc then does not close the window, which
        // the check below relies on.
        splash.setEnabled(false);
        splash.repaint();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.txtTitle->text(), QStringLiteral("Quorvane"));
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(splash.isVisible());
        checkNothingClipped(splash);
        // Created if missing; the saved picture is checked only for having been written.
        const QString dir = QStringLiteral(QV_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        QVERIFY(splash.grab().save(dir + QStringLiteral("/splash-window.png")));
    }

    void screenshot()
    {
        frmAbout about;
        about.show();
        checkNothingClipped(about);
        const QString dir = QStringLiteral(QV_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        QVERIFY(about.grab().save(dir + QStringLiteral("/about-box.png")));
    }
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmAbout.moc"
