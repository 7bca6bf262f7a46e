#include "helpviewer/tests/viewerfixture.h"

#include "helpviewer/core/CSingleViewer.h"
#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/modMainViewer.h"

#include "services/core/appinfo.h"
#include "services/modHelp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QUuid>

namespace {

// The help line Quorvane writes with its shipped settings (no [HELP] section of its own).
QString quorvaneHelpLine(const QString& related, const QString& topic)
{
    const services::AppInfo viewer = services::appInfo();
    services::AppInfo quorvane = viewer;
    quorvane.title = quorvane.exeName = QStringLiteral("Quorvane");
    services::setAppInfo(quorvane);
    const QString line = modHelp::sHelpCommandLine(related, topic);
    services::setAppInfo(viewer);
    return line;
}

// The program folder as the build lays it out: the shipped settings and help.
void installShippedHelp(const qvtest::ProgramFolder& pf)
{
    const QString data = QStringLiteral(QV_SOURCE_DIR "/data");
    QFile ini(data + QStringLiteral("/Lexovia.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    pf.writeFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"), ini.readAll());
    QDirIterator it(data + QStringLiteral("/HTML"), QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\HTML\\") + it.fileName(), f.readAll());
    }
}

bool listening(const QString& name) { return CSingleViewer::isRunning(name); }

}  // namespace

class TestLexovia : public QObject
{
    Q_OBJECT

private slots:
    void init() { modMain::setSingleViewerNameForTests(QUuid::createUuid().toString(QUuid::WithoutBraces)); }

    void eachHelpRequestOpensItsTopic_data()
    {
        // Every topic Quorvane asks for, with its related list, as its help items and buttons
        // pass them; and what the shipped help shows for it.
        QTest::addColumn<QString>("related");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("F1 and Help Topics") << QString() << QString() << "list"
                                            << "Lexovia";
        const char* text[][2] = {{"Overview", "Quorvane Overview"}, {"Overview", "Issues And Fixes"},
            {"Set", "IconBar Set"}, {"Pool", "IconBar Pool"}, {"Command;Scan", "Command Line List"},
            {"Add Icon;Pool", "Add Icon"}, {"Deleting;Delete;File", "Delete File"}, {"Overview", "Acknowledgements"},
            {"Set;Save", "Save IconBar Set"}, {"Alignment", "Alignment"}, {"Pool;Save", "Save IconBar Pool"},
            {"Menu;Set", "Base Menu Structure"}, {"Set;Pool", "Adding Apps"}, {"Command;Scan", "Scan Exclusion List"},
            {"Menu;Command;Script;Scan", "Menu Fragment Command List"},
            {"Scripts;Command;Scan;Menu", "Script Commands List"}, {"Folder;Directory;File", "Find CC2 Directory"}};
        for (const auto& [related, topic] : text)
            QTest::newRow(topic) << QString::fromLatin1(related) << QString::fromLatin1(topic) << "text"
                                 << QString::fromLatin1(topic);
        QTest::newRow("a picture topic") << "Alignment"
                                         << "Alignment Picture"
                                         << "picture"
                                         << "Icon bars docked around the drawing";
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

    void secondStartOfTheProgramReplacesTheFirst()
    {
        // The built program, twice, in a program folder of its own: the first shows a text
        // topic, the second (F1) the list; the first must go before the second shows.
        ViewerFixture v;
        installShippedHelp(v.pf);
        const QString exe = v.pf.nativeOf(QStringLiteral("C:\\Quorvane\\Lexovia"));
        QVERIFY(QFile::copy(QStringLiteral(QV_BINARY_DIR "/program/Lexovia"), exe));
        QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WINEPREFIX"), v.pf.prefix());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString name = CSingleViewer::defaultName();

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(exe, {quorvaneHelpLine(QStringLiteral("Alignment"), QStringLiteral("Alignment"))});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(listening(name), 20000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(exe, {quorvaneHelpLine(QString(), QString())});
        QVERIFY(second.waitForStarted());
        // An event loop run meanwhile may have seen it end already.
        QVERIFY(first.state() == QProcess::NotRunning || first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(listening(name), 20000);
        QCOMPARE(second.state(), QProcess::Running);

        QVERIFY(CSingleViewer::closeRunningViewer(name, 20000));
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);

        // Each ended through the window it showed: the text topic, then the list.
        const QByteArray log = v.log();
        const qsizetype textEnd = log.indexOf("Cleanup Source:frmRichTextBox.Unload");
        const qsizetype listEnd = log.indexOf("Cleanup Source:frmHelp.Unload");
        QVERIFY2(textEnd >= 0 && listEnd > textEnd, log.constData());
        QCOMPARE(log.count("Cleanup Source:"), 2);
    }
};

QTEST_MAIN(TestLexovia)
#include "tst_lexovia.moc"
