// Return in the viewer's dialogs and windows, each opened as the viewer opens it and shown for
// real, the keys pressed and released apart as a desktop delivers them: from a box or the
// control a dialog opens with, Return presses no button (the Find and Filter boxes run their
// own search); on a button that has the keyboard it presses that button. What each dialog
// hands Qt is checked as well: no default button, and no auto-default one Qt could make its
// default. (The picture window's Return presses Back wherever the keyboard is, its own rule.)
#include "helpviewer/tests/viewerfixture.h"

#include "testsupport/returnkey.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

struct From {
    const char* control;
    const char* typed = nullptr;
};

struct Window {
    const char* name;
    // Opens it as the viewer does.
    std::function<void(ViewerFixture&)> open;
    std::vector<From> from;
    // A button that takes Return while it has the keyboard.
    const char* button;
};

const std::vector<Window>& windows()
{
    static const std::vector<Window> list = {
        {"frmOptions",
            [](ViewerFixture& v) {
                QTest::mouseClick(v.list().findChild<QPushButton*>(QStringLiteral("cmdOptions")), Qt::LeftButton);
            },
            {{""}, {"chkAlwaysCenter(1)"}}, "cmdClose"},
        // The find, filter and sort tool a right-click on a column header opens.
        {"frmFilterOptions",
            [](ViewerFixture& v) {
                QWidget* header = v.list().grid()->horizontalHeader()->viewport();
                QContextMenuEvent rightClick(
                    QContextMenuEvent::Mouse, QPoint(10, 5), header->mapToGlobal(QPoint(10, 5)));
                QCoreApplication::sendEvent(header, &rightClick);
            },
            {{"txtSearchText", "Topic"}}, "cmdClose"},
        {"frmHelp", [](ViewerFixture& v) { v.list(); }, {{"txtFind", "Topic 02"}, {"txtFilter", "Group1"}},
            "cmdShowAll"},
        {"frmRichTextBox", [](ViewerFixture& v) { v.list().sprHelp_DblClick(1, 1); }, {{"txtFind", "one"}},
            "cmdAllTopics"},
    };
    return list;
}

// Opens the window, with three topics and the first one's text, and acts on it while it is up.
void withWindow(ViewerFixture& v, const Window& window, const std::function<void(QWidget&)>& act)
{
    v.help(numberedTopics(3), {{QStringLiteral("K1"), QStringLiteral("{\\rtf1 one}"), QString()}});
    const QString name = QString::fromLatin1(window.name);
    const auto open = [&] { window.open(v); };
    QVERIFY2(qvtest::actOnShown(v.prompts, name, open, {}, act), qPrintable(name + QStringLiteral(" was not shown")));
}

}  // namespace

class TestDialogDefaults : public QObject
{
    Q_OBJECT

private slots:
    void returnFromAControlPressesNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        for (int i = 0; i < int(windows().size()); ++i) {
            const Window& w = windows()[size_t(i)];
            for (const From& f : w.from) {
                const QString control = QString::fromLatin1(f.control);
                const QString rowName = QStringLiteral("%1 from %2")
                                            .arg(QLatin1String(w.name),
                                                control.isEmpty() ? QStringLiteral("its first control") : control);
                QTest::newRow(qPrintable(rowName)) << i << control << QString::fromLatin1(f.typed ? f.typed : "");
            }
        }
    }

    void returnFromAControlPressesNothing()
    {
        QFETCH(int, row);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        ViewerFixture v;
        qvtest::ReturnOutcome out;
        QString handed;
        withWindow(v, windows()[size_t(row)], [&](QWidget& w) {
            handed = qvtest::defaultButtonsOf(w);
            out = qvtest::pressReturnIn(w, control, typed);
        });
        const QString fault = qvtest::returnFault(out, QString());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(handed, QStringLiteral("default: [], auto-default: []"));
    }

    void returnOnAButtonWithTheKeyboardPressesIt_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(windows().size()); ++i)
            QTest::newRow(windows()[size_t(i)].name) << i;
    }

    void returnOnAButtonWithTheKeyboardPressesIt()
    {
        QFETCH(int, row);
        const Window& window = windows()[size_t(row)];
        const QString button = QString::fromLatin1(window.button);
        ViewerFixture v;
        qvtest::ReturnOutcome out;
        withWindow(v, window, [&](QWidget& w) { out = qvtest::pressReturnIn(w, button); });
        QCOMPARE(out.from, button);
        QCOMPARE(out.pressed, QStringList{button});
    }
};

QTEST_MAIN(TestDialogDefaults)
#include "tst_dialogdefaults.moc"
