#include "helpviewer/tests/launchedviewers.h"
#include "helpviewer/tests/viewerfixture.h"

#include "helpviewer/core/CSingleViewer.h"
#include "helpviewer/core/xmlrecordset.h"
#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/modMainViewer.h"

#include "grid/core/modUtilSpread.h"
#include "services/core/appinfo.h"
#include "services/modHelp.h"
#include "testsupport/framecheck.h"
#include "testsupport/helprequests.h"
#include "testsupport/helptext.h"
#include "testsupport/startedprograms.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>

class TestLexovia : public QObject
{
    Q_OBJECT

private slots:
    // The viewers of this process listen in a folder of the test's own, each test under a name of its own.
    void init()
    {
        QVERIFY(m_sockets.isValid());
        modMain::setSingleViewerNameForTests(m_sockets.filePath(QUuid::createUuid().toString(QUuid::Id128)));
    }

    void eachHelpRequestOpensItsTopic_data()
    {
        // Every request Quorvane makes (its main window's tests check the list is whole),
        // and what the shipped help shows for it.
        QTest::addColumn<QString>("related");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        for (const qvtest::HelpRequest& r : qvtest::helpRequests()) {
            const QString topic = QString::fromLatin1(r.topic);
            if (topic.isEmpty())
                QTest::newRow(r.from) << QString::fromLatin1(r.related) << topic << "list"
                                      << "Lexovia";
            else
                QTest::newRow(r.topic) << QString::fromLatin1(r.related) << topic << "text" << topic;
        }
        QTest::newRow("a picture topic") << "Alignment"
                                         << "Alignment Picture"
                                         << "picture"
                                         << "Icon bars docked at the four edges";
    }

    void eachHelpRequestOpensItsTopic()
    {
        QFETCH(QString, related);
        QFETCH(QString, topic);
        QFETCH(QString, window);
        QFETCH(QString, title);
        ViewerFixture v;
        installShippedHelp(v.pf);
        gsHelpCommandLine = quorvaneHelpLine(related, topic);
        modMain::Main();
        QVERIFY2(v.prompts.boxes.isEmpty(), qPrintable(v.prompts.texts().join(QLatin1Char('|'))));
        frmHelp* list = helpforms::listIfLoaded();
        QVERIFY(list);
        QCOMPARE(list->isVisible(), window == QLatin1String("list"));
        if (window == QLatin1String("list")) {
            QCOMPARE(list->windowTitle(), title);
            QVERIFY(list->grid()->isVisible());
            QVERIFY(list->spread().MaxRows() >= 20);
        } else if (window == QLatin1String("text")) {
            frmRichTextBox* text = helpforms::textIfLoaded();
            QVERIFY(text && text->isVisible());
            QCOMPARE(text->findChild<QLineEdit*>(QStringLiteral("txtHeader"))->text(), title);
            QVERIFY(text->text()->toPlainText().size() > 40);
        } else {
            frmPicture* pic = helpforms::pictureIfLoaded();
            QVERIFY(pic && pic->isVisible());
            QCOMPARE(pic->windowTitle(), title);
            QVERIFY(pic->picture()->pixmap().width() > 100);
        }
    }

    // Each word of a related list Quorvane sends names a group the shipped help has.
    void everyRelatedWordOfARequestIsInTheHelp()
    {
        QFile shipped(QStringLiteral(QV_SOURCE_DIR "/data/HTML/tHelp.xml"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const auto topics = xmlrecordset::parse(shipped.readAll());
        QVERIFY(topics);
        const int column = topics.value().fieldIndex(QStringLiteral("RelatedTopics"));
        QVERIFY(column >= 0);
        QSet<QString> words;
        for (const QStringList& row : topics.value().rows())
            for (const QString& w : row.at(column).split(u';', Qt::SkipEmptyParts))
                words.insert(w.trimmed().toLower());
        for (const qvtest::HelpRequest& r : qvtest::helpRequests())
            for (const QString& w : QString::fromLatin1(r.related).split(u';', Qt::SkipEmptyParts))
                QVERIFY2(words.contains(w.toLower()), qPrintable(w + QStringLiteral(" of ") + QLatin1String(r.topic)));
    }

    void everyShippedTopicOpens()
    {
        ViewerFixture v;
        installShippedHelp(v.pf);
        modMain::Main();
        frmHelp* list = helpforms::listIfLoaded();
        const int rows = list->spread().MaxRows();
        for (int r = 1; r <= rows; ++r) {
            list->sprHelp_DblClick(1, r);
            const frmRichTextBox* text = helpforms::textIfLoaded();
            const frmPicture* pic = helpforms::pictureIfLoaded();
            QVERIFY2((text && text->isVisible() && !text->m_bErr) || (pic && pic->isVisible() && !pic->m_bErr),
                qPrintable(list->spread().GetText(1, r)));
            // The picture topics have their own pictures, not the missing one.
            if (pic && pic->isVisible())
                QVERIFY(pic->windowTitle() != QLatin1String("Missing Picture"));
            list->ShowAll(true);
        }
        QVERIFY(v.prompts.boxes.isEmpty());
        QVERIFY(!v.log().contains("Could not find help topic"));
    }

    // The viewer's own topics, as the viewer shows them, say what the viewer does: each name
    // in bold is a caption, tooltip or title of its windows, and each key it names does what
    // the topic says (testsupport/helptext.h has the rules). Quorvane's topics are held
    // against Quorvane by e2e_tst_helptext.
    void theViewersTopicNamesWhatTheViewerShows()
    {
        namespace help = qvtest::helptext;
        ViewerFixture v;
        installShippedHelp(v.pf);
        modMain::Main();
        frmHelp* list = helpforms::listIfLoaded();
        QVERIFY(list);
        const auto row = [list](const char* key) {
            for (int r = 1; r <= list->spread().MaxRows(); ++r)
                if (list->spread().GetText(2, r) == QLatin1String(key))
                    return r;
            return 0;
        };
        QStringList names = help::namesShownBy(*list);
        list->sprHelp_DblClick(1, row("PICHELP"));
        QVERIFY(helpforms::pictureIfLoaded() && helpforms::pictureIfLoaded()->isVisible());
        names << help::namesShownBy(*helpforms::pictureIfLoaded());
        list->ShowAll(true);
        list->sprHelp_DblClick(1, row("HELPVIEWER"));
        frmRichTextBox* text = helpforms::textIfLoaded();
        QVERIFY(text && text->isVisible());
        names << help::namesShownBy(*text);
        const rtf::Document topic = rtf::fromTextDocument(*text->text()->document());
        const QString plain = topic.plainText(QStringLiteral("\n"));

        const QStringList bold = help::boldNames(topic);
        QVERIFY(bold.size() >= 10);
        for (const QString& name : bold)
            QVERIFY2(names.contains(help::normalName(name)), qPrintable(name + QStringLiteral(" is shown nowhere")));

        QStringList keys;
        for (const help::Mention& k : help::keys(plain))
            keys << k.text;
        keys.removeDuplicates();
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("Enter"), QStringLiteral("F12")}));
        // F12 shows the extra columns; the Enter key opens the chosen topic.
        list->ShowAll(true);
        QVERIFY(list->spread().ColHidden(2));
        QTest::keyClick(list->grid(), Qt::Key_F12);
        QVERIFY(!list->spread().ColHidden(2));
        // A held key acts once per tick of the key timer.
        QTRY_VERIFY(!list->findChild<QTimer*>(QStringLiteral("timKeyDown"))->isActive());
        modUtilSpread::SelectSprRow(list->spread(), row("HELPVIEWER"), -1, false);
        QTest::keyClick(list->grid(), Qt::Key_Return);
        QVERIFY(text->isVisible() && !list->isVisible());
    }

    // Each window of the viewer, opened as a user opens it, shows all its controls: the list,
    // its grid tool in both layouts and its options, a text topic with its options, and a
    // picture topic.
    void everyWindowShowsAllItsControls()
    {
        ViewerFixture v;
        installShippedHelp(v.pf);
        QStringList seen;
        QStringList faults;
        const auto check = [&](QWidget& w) {
            if (!w.isVisible())
                w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            seen << w.objectName();
            // Each window as it opened, to look at: build/screenshots/windows/.
            const QString shots = QStringLiteral(QV_BINARY_DIR "/screenshots/windows/");
            QDir().mkpath(shots);
            w.grab().save(shots + QStringLiteral("lexovia-%1-%2.png").arg(seen.size()).arg(w.objectName()));
            const QStringList found = qvtest::frameFaults(w);
            if (!found.isEmpty())
                faults << qvtest::frameFaultText(w, found);
        };
        std::map<QString, std::function<void(QDialog&)>> inside;
        v.prompts.onModal = [&](QDialog& d) {
            check(d);
            const auto step = inside.find(d.objectName());
            if (step != inside.end()) {
                const std::function<void(QDialog&)> act = step->second;
                act(d);
            }
            if (d.isVisible())
                d.reject();
            return int(QDialog::Rejected);
        };
        inside[QStringLiteral("frmFilterOptions")] = [&](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("chkAdvanced")), Qt::LeftButton);
            check(d);
            d.hide();
        };

        modMain::Main();
        frmHelp* list = helpforms::listIfLoaded();
        QVERIFY(list && list->isVisible());
        check(*list);
        QWidget* header = list->grid()->horizontalHeader()->viewport();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 5), header->mapToGlobal(QPoint(10, 5)));
        QCoreApplication::sendEvent(header, &rightClick);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOptions")), Qt::LeftButton);

        const auto open = [&](const QString& topic) {
            for (int r = 1; r <= list->spread().MaxRows(); ++r)
                if (list->spread().GetText(1, r) == topic) {
                    list->sprHelp_DblClick(1, r);
                    return;
                }
            QFAIL(qPrintable(QStringLiteral("no topic ") + topic));
        };
        open(QStringLiteral("IconBar Set"));
        frmRichTextBox* text = helpforms::textIfLoaded();
        QVERIFY(text && text->isVisible());
        check(*text);
        QTest::mouseClick(text->findChild<QPushButton*>(QStringLiteral("cmdOptions")), Qt::LeftButton);
        list->ShowAll(true);
        open(QStringLiteral("Alignment Picture"));
        frmPicture* picture = helpforms::pictureIfLoaded();
        QVERIFY(picture && picture->isVisible());
        check(*picture);
        v.prompts.onModal = nullptr;

        for (const char* name : {"frmHelp", "frmFilterOptions", "frmOptions", "frmRichTextBox", "frmPicture"})
            QVERIFY2(seen.contains(QLatin1String(name)), qPrintable(QLatin1String(name) + QStringLiteral(" not opened: ")
                                                                  + seen.join(QStringLiteral(", "))));
        for (const QString& fault : std::as_const(faults))
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 windows cut off controls").arg(faults.size())));
    }

    void runRequestWithAnUnknownTopicShowsTheList()
    {
        ViewerFixture v;
        installShippedHelp(v.pf);
        gsHelpCommandLine = quorvaneHelpLine(QStringLiteral("Overview"), QStringLiteral("No Such Topic"));
        modMain::Main();
        QCOMPARE(v.prompts.texts(), QStringList{QStringLiteral("Help Topic: [No Such Topic] not found")});
        frmHelp* list = helpforms::listIfLoaded();
        QVERIFY(list->isVisible());
        QVERIFY(list->grid()->isVisible());
        QVERIFY(!list->mbFoundTopic);
        // The related view of the request stays.
        for (int r = 1; r <= list->spread().MaxRows(); ++r)
            QVERIFY(list->spread().GetText(4, r).contains(QLatin1String("Overview"), Qt::CaseInsensitive));
    }

    void runWithoutATopicOpensTheActiveRow()
    {
        ViewerFixture v(QStringLiteral("REL~Alignment@RTF~RUN@"));
        installShippedHelp(v.pf);
        modMain::Main();
        frmHelp* list = helpforms::listIfLoaded();
        QVERIFY(!list->isVisible());
        const frmRichTextBox* text = helpforms::textIfLoaded();
        const frmPicture* pic = helpforms::pictureIfLoaded();
        QVERIFY((text && text->isVisible()) || (pic && pic->isVisible()));
    }

    void helpFromQuorvaneStartsTheProgramAndASecondReplacesTheFirst()
    {
        // The built program started by Quorvane's help launcher, for real, in a program
        // folder of its own: the alignment dialog's Help shows a text topic, then F1 the
        // list; the first viewer must go when the second starts.
        LaunchedViewers launched;
        QVERIFY(launched.installed);
        const ViewerFixture& v = launched.v;
        const ViewersEnd& viewers = launched.viewers;
        const QString name = CSingleViewer::defaultName();
        const auto logHas = [&](const char* text) { return v.log().contains(text); };

        asQuorvane([] { modHelp::RunHelp(QStringLiteral("Alignment"), QStringLiteral("Alignment")); });
        QCOMPARE(viewers.started().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(CSingleViewer::isRunning(name), 20000);
        asQuorvane([] { modHelp::RunHelp(QString(), QString()); });
        QCOMPARE(viewers.started().size(), 2);
        const qint64 first = viewers.started().at(0);
        const qint64 second = viewers.started().at(1);
        QTRY_VERIFY_WITH_TIMEOUT(!qvtest::processRuns(first), 20000);
        QVERIFY(logHas("Cleanup Source:frmRichTextBox.Unload"));
        // The second one has the name, and ends when asked.
        QTRY_VERIFY_WITH_TIMEOUT(CSingleViewer::isRunning(name), 20000);
        QVERIFY(qvtest::processRuns(second));
        QVERIFY(!logHas("Cleanup Source:frmHelp.Unload"));
        QVERIFY(v.prompts.boxes.isEmpty());
        QVERIFY(CSingleViewer::closeRunningViewer(name, 20000));
        QTRY_VERIFY_WITH_TIMEOUT(!qvtest::processRuns(second), 20000);

        // Each ended through the window it showed: the text topic, then the list.
        const QByteArray log = v.log();
        QVERIFY2(log.indexOf("Cleanup Source:frmRichTextBox.Unload") < log.indexOf("Cleanup Source:frmHelp.Unload"),
            log.constData());
        QCOMPARE(log.count("Cleanup Source:"), 2);
        QVERIFY(!CSingleViewer::isRunning(name));
    }

    // Two help requests at once (two quick presses of F1): both new viewers ask the running
    // one to close, and one of them comes last. One viewer stays, the later request's, the
    // one a start reaches: none runs on that nobody can reach, and it ends when asked.
    void twoHelpRequestsAtOnceLeaveOneViewer()
    {
        LaunchedViewers launched;
        QVERIFY(launched.installed);
        const ViewerFixture& v = launched.v;
        const QString name = CSingleViewer::defaultName();

        asQuorvane([] { modHelp::RunHelp(QStringLiteral("Alignment"), QStringLiteral("Alignment")); });
        QTRY_VERIFY_WITH_TIMEOUT(CSingleViewer::isRunning(name), 20000);
        asQuorvane([] {
            modHelp::RunHelp(QString(), QString());
            modHelp::RunHelp(QString(), QString());
        });
        const QList<qint64> started = launched.viewers.started();
        QCOMPARE(started.size(), 3);
        const auto running = [&] { return std::count_if(started.begin(), started.end(), &qvtest::processRuns); };
        QTRY_VERIFY_WITH_TIMEOUT(!qvtest::processRuns(started.first()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(running() == 1, 30000);
        QVERIFY(qvtest::processRuns(started.last()));
        QTRY_VERIFY_WITH_TIMEOUT(CSingleViewer::isRunning(name), 20000);
        QVERIFY(CSingleViewer::closeRunningViewer(name, 20000));
        QTRY_VERIFY2_WITH_TIMEOUT(running() == 0, v.log().constData(), 20000);
        QVERIFY(v.prompts.boxes.isEmpty());
    }

    // A viewer whose program folder went while it ran still ends when asked from outside:
    // nothing on its way out (the settings it can no longer write) waits for an answer.
    void aViewerWhoseFolderWentStillEnds_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("a second start") << false;
        QTest::newRow("a termination signal") << true;
    }
    void aViewerWhoseFolderWentStillEnds()
    {
        QFETCH(bool, bySignal);
        ViewerFixture v;
        const QString exe = installViewer(v.pf, QStringLiteral("C:\\Gone"));
        QVERIFY(!exe.isEmpty());
        qputenv("WINEPREFIX", v.pf.prefix().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The viewers meet in a folder of this test's own, not with any other viewer of the user.
        const TempDirFor sockets(v.pf.prefix());
        const QString name = CSingleViewer::defaultName();
        const ViewersEnd viewers(v.pf);

        QProcess first;
        viewers.start(first, exe);
        QVERIFY(first.waitForStarted(20000));
        // Started once the list has placed itself.
        QTRY_VERIFY_WITH_TIMEOUT(listShown(v.pf, QStringLiteral("C:\\Gone")), 20000);
        QTRY_VERIFY(QDir(v.pf.nativeOf(QStringLiteral("C:\\Gone"))).removeRecursively());

        QProcess second;
        if (bySignal) {
            QCOMPARE(::kill(pid_t(first.processId()), SIGTERM), 0);
        } else {
            const QString other = installViewer(v.pf, QStringLiteral("C:\\Other"));
            QVERIFY(!other.isEmpty());
            viewers.start(second, other);
            QVERIFY(second.waitForStarted(20000));
        }
        QVERIFY2(ends(first), "the viewer whose folder went is still running");
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        if (!bySignal) {
            // The second start took the name over and ends as any viewer does.
            QTRY_VERIFY_WITH_TIMEOUT(listShown(v.pf, QStringLiteral("C:\\Other")), 20000);
            QVERIFY(CSingleViewer::closeRunningViewer(name, 5000));
            QVERIFY(ends(second));
        }
    }

    // A termination signal (a user's kill, the session ending) ends the viewer through its
    // whole exit: the list's place goes into the settings and the log says why it closed.
    void aTerminationSignalEndsTheViewerThroughItsExit()
    {
        ViewerFixture v;
        const QString exe = installViewer(v.pf, QStringLiteral("C:\\Quorvane"));
        QVERIFY(!exe.isEmpty());
        qputenv("WINEPREFIX", v.pf.prefix().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const TempDirFor sockets(v.pf.prefix());
        const ViewersEnd viewers(v.pf);
        const QString ini = QStringLiteral("C:\\Quorvane\\Lexovia.ini");

        QProcess viewer;
        viewers.start(viewer, exe);
        QVERIFY(viewer.waitForStarted(20000));
        QTRY_VERIFY_WITH_TIMEOUT(v.pf.readFile(ini).contains("frmHelpHeight"), 20000);
        // The place the list wrote when it showed is taken out again: only the exit puts it back.
        QByteArray settings = v.pf.readFile(ini);
        settings.truncate(settings.indexOf("[POSITION]"));
        v.pf.writeFile(ini, settings);

        QCOMPARE(::kill(pid_t(viewer.processId()), SIGTERM), 0);
        QVERIFY2(ends(viewer), "the viewer is still running");
        QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewer.exitCode(), 0);
        for (const char* key : {"frmHelpLeft=", "frmHelpTop=", "frmHelpWidth=", "frmHelpHeight="})
            QVERIFY2(v.pf.readFile(ini).contains(key), key);
        const QByteArray log = v.log();
        QVERIFY2(log.contains("Cleanup Source:TerminationSignal"), log.constData());
        // Its last line closes the run's block.
        QVERIFY2(log.trimmed().split('\n').last().startsWith("=END"), log.constData());
    }

private:
    QTemporaryDir m_sockets;
};

QTEST_MAIN(TestLexovia)
#include "tst_lexovia.moc"
