// Quorvane's help says what the program does. Every topic of the help the program folder
// ships is read as the help viewer reads it and held against the real main window and the
// windows it opens on a copy of the demo host: each key a topic names is a key of the
// program and stands beside the caption of the menu item it runs, each menu item named as
// "Menu > Item" is an item of that menu, and each control or window named in bold is one the
// program shows. What the help once told that the program never did is told no more.
// The viewer's own topics are held against the viewer by its own tests.
#include "tests/e2e/installation.h"

#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "grid/core/modUtilSpread.h"
#include "mainwindow/mainkeys.h"
#include "services/core/vbkeys.h"
#include "testsupport/helptext.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>

#include <memory>

namespace help = qvtest::helptext;

namespace {

bool isViewersTopic(const help::Topic& t)
{
    return t.key == QLatin1String("HELPVIEWER") || t.key == QLatin1String("PICHELP");
}

// The keys the help may name that no menu item shows; keyDoesWhatTheHelpSays checks each.
const QStringList kOtherKeys{QStringLiteral("Shift+F2"), QStringLiteral("Ctrl+X"), QStringLiteral("Delete"),
    QStringLiteral("Ctrl+Alt+L"), QStringLiteral("Ctrl+Alt+T"), QStringLiteral("Ctrl+Alt+R"),
    QStringLiteral("Ctrl+Alt+B")};

QString around(const QString& text, qsizetype at)
{
    return QStringLiteral("\"...%1...\"").arg(text.mid(qMax<qsizetype>(0, at - 50), 110).simplified());
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void click(QWidget& within, const char* name)
{
    if (auto* b = within.findChild<QAbstractButton*>(QLatin1String(name)))
        QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

class TestHelpText : public QObject
{
    Q_OBJECT

    QList<help::Topic> m_topics;
    std::unique_ptr<e2e::Installation> m_inst;
    frmMain* m_form = nullptr;
    QMap<QString, QStringList> m_menus;  // a menu's title: the captions of its items
    QMap<QString, QString> m_menuKeys;  // a key a menu item shows: that item's caption
    QStringList m_names;  // every name the program's windows show
    QStringList m_dialogs;  // the dialogs the walk opened

    QList<help::Topic> quorvanesTextTopics() const
    {
        QList<help::Topic> out;
        for (const help::Topic& t : m_topics)
            if (!isViewersTopic(t) && t.type != QLatin1String("PIC"))
                out << t;
        return out;
    }

    void readMenus()
    {
        static const QRegularExpression shownKey(
            QStringLiteral("\\[(F\\d{1,2})\\]|\\(((?:Ctrl|Alt|Shift)\\+[^)]*)\\)"));
        const std::function<void(QMenu*, QStringList&)> items = [&](QMenu* menu, QStringList& captions) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                captions << help::normalName(a->text());
                const QRegularExpressionMatch k = shownKey.match(a->text());
                if (k.hasMatch())
                    m_menuKeys.insert(k.captured(1) + k.captured(2), help::normalName(a->text()));
                if (a->menu())
                    items(a->menu(), captions);
            }
        };
        for (QAction* top : m_form->menuBar()->actions())
            if (top->menu())
                items(top->menu(), m_menus[QString(top->text()).remove(u'&')]);
    }

    // Every window a user reaches from the menus and the command builder, its names taken as
    // it opens; a dialog is then cancelled.
    void walkTheWindows()
    {
        m_names << help::namesShownBy(*m_form);
        m_inst->next = [this](QDialog& d) {
            m_dialogs << d.objectName();
            m_names << help::namesShownBy(d);
            // A set saved into a new file asks for the menus it takes.
            if (d.objectName() == QLatin1String("frmSaveIconBarSet")) {
                d.findChild<QLineEdit*>(QStringLiteral("txtPath"))->setText(QStringLiteral("new.mnu"));
                click(d, "cmdOK");
            }
            click(d, "cmdCancel");
            if (d.isVisible())
                d.reject();
        };
        for (const char* item : {"mnuAlignment", "mnuAddApplication", "mnuScanFileExclusionList", "mnuFindCC2Directory",
                 "mnuSavePool", "mnuSaveSet", "mnuDeleteSet"})
            m_form->findChild<QAction*>(QLatin1String(item))->trigger();
        for (const char* opener : {"mnuScriptCommandsList", "cmdMenuFragment"}) {
            if (auto* a = m_form->findChild<QAction*>(QLatin1String(opener)))
                a->trigger();
            else
                click(*m_form, opener);
            QWidget* list = nullptr;
            QTRY_VERIFY((list = topLevel(QStringLiteral("frmScriptCommandsList"))));
            m_names << help::namesShownBy(*list);
            list->close();
            QCoreApplication::processEvents();
        }
        m_inst->next = nullptr;
    }

private slots:
    void initTestCase()
    {
        // The help Quorvane's help requests reach: Lexovia reads the XML recordsets of its folder.
        QCOMPARE(help::shippedHelpSetting(QStringLiteral("UseXML")), QStringLiteral("True"));
        m_topics = help::shippedTopics();
        QVERIFY(m_topics.size() >= 20);
        QVERIFY(quorvanesTextTopics().size() >= 18);

        m_inst = std::make_unique<e2e::Installation>();
        QVERIFY2(m_inst->pf.readFile(e2e::kHost + QStringLiteral("\\fcwlang.dll")).startsWith("MZ"),
            "the demo host is not built");
        m_form = m_inst->start();
        QVERIFY(m_form);
        // The command builder open, as the Command Lines List topic finds it.
        m_form->findChild<QAction*>(QStringLiteral("mnuCommandList"))->trigger();
        readMenus();
        walkTheWindows();
        for (const char* dialog : {"frmAlign", "frmAddApp", "frmExlusionList", "frmDir", "frmSaveIconPool",
                 "frmSaveIconBarSet", "frmChooseMenu"})
            QVERIFY2(m_dialogs.contains(QLatin1String(dialog)), qPrintable(m_dialogs.join(u',')));
        QVERIFY(m_menuKeys.contains(QStringLiteral("F5")));
    }

    void cleanupTestCase() { m_inst.reset(); }

    // F5 and Ctrl+Alt+C stand right after the caption of the item they run, as "Command
    // Lines List (F5)"; a key no item shows is one of the program's other keys.
    void everyKeyIsTheProgramsBesideWhatItRuns()
    {
        QStringList faults;
        for (const help::Topic& t : quorvanesTextTopics()) {
            for (const help::Mention& k : help::keys(t.plain)) {
                const auto item = m_menuKeys.constFind(k.text);
                if (item == m_menuKeys.cend()) {
                    if (!kOtherKeys.contains(k.text))
                        faults << t.title + QStringLiteral(": ") + k.text + QStringLiteral(" is no key of Quorvane in ")
                                + around(t.plain, k.at);
                    continue;
                }
                const bool bracketed = k.at > 0 && t.plain.at(k.at - 1) == u'('
                    && t.plain.mid(k.at + k.text.size(), 1) == QLatin1String(")");
                const QString before = help::normalName(t.plain.left(k.at - 1));
                if (!bracketed || !before.endsWith(item.value()))
                    faults << t.title + QStringLiteral(": ") + k.text + QStringLiteral(" runs \"") + item.value()
                            + QStringLiteral("\", which it does not stand beside in ") + around(t.plain, k.at);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void everyMenuItemIsAnItemOfThatMenu()
    {
        QStringList faults;
        for (const help::Topic& t : quorvanesTextTopics()) {
            for (const help::Mention& m : help::menuPaths(t.plain, m_menus.keys())) {
                if (m.at < 0) {
                    faults << t.title + QStringLiteral(": \"") + m.text + QStringLiteral(" >\" names no menu");
                    continue;
                }
                const QString rest = help::normalName(t.plain.mid(m.at, 80));
                bool found = false;
                for (const QString& caption : m_menus.value(m.text))
                    found = found || (!caption.isEmpty() && rest.startsWith(caption));
                if (!found)
                    faults << t.title + QStringLiteral(": no such item of ") + m.text + QStringLiteral(" in ")
                            + around(t.plain, m.at);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void everyNameInBoldIsShownByTheProgram()
    {
        QStringList faults;
        for (const help::Topic& t : quorvanesTextTopics())
            for (const QString& name : help::boldNames(t.text))
                if (!m_names.contains(help::normalName(name)))
                    faults << t.title + QStringLiteral(": \"") + name + QStringLiteral("\" is shown nowhere");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void keyDoesWhatTheHelpSays_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString& k : kOtherKeys)
            QTest::newRow(qPrintable(k)) << k;
    }
    void keyDoesWhatTheHelpSays()
    {
        QFETCH(QString, key);
        using namespace vbkeys;
        static const QMap<QString, mainkeys::Command> edges{{QStringLiteral("Ctrl+Alt+L"), mainkeys::Command::EdgeLeft},
            {QStringLiteral("Ctrl+Alt+T"), mainkeys::Command::EdgeTop},
            {QStringLiteral("Ctrl+Alt+R"), mainkeys::Command::EdgeRight},
            {QStringLiteral("Ctrl+Alt+B"), mainkeys::Command::EdgeBottom}};
        if (edges.contains(key)) {
            // The window moves to the edge the help names.
            QCOMPARE(mainkeys::command(vbKeyA + (key.back().unicode() - 'A'), vbCtrlMask | vbAltMask), edges.value(key));
            return;
        }
        IconBar& bar = *m_form->cc2IconBar[3];
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.elementRect(1, false).center());
        if (key == QLatin1String("Shift+F2")) {
            // The command of the Command box opens in the popup editor.
            QStringList opened;
            m_inst->next = [&opened](QDialog& d) { opened << d.objectName(); };
            QTest::keyClick(m_form->findChild<QLineEdit*>(QStringLiteral("txtCommand")), Qt::Key_F2, Qt::ShiftModifier);
            m_inst->next = nullptr;
            QCOMPARE(opened, QStringList{QStringLiteral("frmPopupText")});
        } else if (key == QLatin1String("Delete")) {
            // The chosen bar button goes after a question; No keeps it.
            const int buttons = bar.ButtonCount();
            m_inst->prompts.boxes.clear();
            m_inst->prompts.answers << modPrompt::vbNo;
            QTest::keyClick(&bar, Qt::Key_Delete);
            QCOMPARE(m_inst->prompts.boxes.size(), 1);
            QVERIFY(m_inst->prompts.boxes.first().text.startsWith(QLatin1String("Remove ")));
            QCOMPARE(bar.ButtonCount(), buttons);
        } else if (key == QLatin1String("Ctrl+X")) {
            // A row of the command builder's list leaves the grid, and the list's file keeps it.
            auto* grid = m_form->findChild<GridView*>(QStringLiteral("sprCommands"));
            QVERIFY(grid && grid->isVisible());
            Spread& spr = grid->spread();
            const int rows = spr.MaxRows();
            QVERIFY(rows > 1);
            const QString file = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");
            const QByteArray before = m_inst->pf.readFile(file);
            modUtilSpread::SelectSprRow(spr, 1, -1, false);
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(spr.MaxRows(), rows - 1);
            QCOMPARE(m_inst->pf.readFile(file), before);
        } else {
            QFAIL("a key without its check");
        }
    }

    // What the help told of drags and of the command list that the program never did.
    void aClaimTheProgramDoesNotBearOutIsGone_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("claim");
        QTest::newRow("a command dropped on a button") << "" << "(drop|drag)\\w* (a|the) command (on|onto) a button";
        QTest::newRow("Shift makes it the right-click command") << "" << "shift to make it the right-click";
        QTest::newRow("a button's command dragged back") << "" << "back into the list";
        QTest::newRow("commands dragged into the list windows") << "" << "drag commands in";
        QTest::newRow("the builder's headers find and filter") << "CMDLIST" << "right-click a column header";
        QTest::newRow("wildcards in the exclusion list") << "SCANEXCL" << "wildcard";
        QTest::newRow("a double-click reloads") << "" << "double-click an application";
        QTest::newRow("a save can always be undone") << "" << "can always be undone";
    }
    void aClaimTheProgramDoesNotBearOutIsGone()
    {
        QFETCH(QString, topic);
        QFETCH(QString, claim);
        const QRegularExpression re(claim, QRegularExpression::CaseInsensitiveOption);
        for (const help::Topic& t : quorvanesTextTopics())
            if (topic.isEmpty() || t.key == topic)
                QVERIFY2(!re.match(t.plain).hasMatch(), qPrintable(t.title + QStringLiteral(": ") + t.plain));
    }
};

QTEST_MAIN(TestHelpText)
#include "tst_helptext.moc"
