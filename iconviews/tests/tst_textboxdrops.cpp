// Text boxes and the program's own drags: a dragged bar button, picture, command builder row
// or the trash carries a plain text for other programs, which a box must not take as typed.
#include "services/textboxdrops.h"

#include "iconviews/dragprotocol.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

std::unique_ptr<QMimeData> dragOf(const QString& kind)
{
    if (kind == QLatin1String("icon"))
        return std::unique_ptr<QMimeData>(
            iconviews::dragprotocol::mimeData(QStringLiteral("KEY:CASTLE;IDX:1;TIP:Walls;SRC:POOL;"), 20));
    auto data = std::make_unique<QMimeData>();
    if (kind == QLatin1String("row")) {
        data->setData(QStringLiteral("application/x-quorvane-command-row"), "sprCommands\n2");
        data->setText(QStringLiteral("LINE"));
    } else if (kind == QLatin1String("trash")) {
        data->setData(QStringLiteral("application/x-quorvane-trash"), "picTrash");
    } else {
        data->setText(QStringLiteral("words"));
    }
    return data;
}

// What a drag sends a box: enter, move and drop at its middle; whether the drop was taken.
bool dropOn(QWidget* target, const QMimeData* data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted() || move.isAccepted() || drop.isAccepted();
}

// A box of a kind ("line", "plain", "rich", or "marked": a line box that takes the
// program's rows) holding text, shown in a window: the widget that receives drops, and the
// box's text.
struct Box {
    QWidget window;
    QWidget* target = nullptr;
    std::function<QString()> text;

    Box(const QString& kind, const QString& initial, QObject* rowTaker)
    {
        if (kind == QLatin1String("plain")) {
            auto* edit = new QPlainTextEdit(initial, &window);
            target = edit->viewport();
            text = [edit] { return edit->toPlainText(); };
        } else if (kind == QLatin1String("rich")) {
            auto* edit = new QTextEdit(initial, &window);
            target = edit->viewport();
            text = [edit] { return edit->toPlainText(); };
        } else {
            auto* line = new QLineEdit(initial, &window);
            if (kind == QLatin1String("marked")) {
                TextBoxDropGuard::markTakesProgramDrags(line);
                // The box's own handler takes rows; a stand-in that accepts them here.
                line->installEventFilter(rowTaker);
            }
            target = line;
            text = [line] { return line->text(); };
        }
        window.resize(300, 200);
        target->parentWidget()->resize(200, 60);
        window.show();
    }
};

}  // namespace

class TestTextBoxDrops : public QObject
{
    Q_OBJECT
private slots:
    void drops_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("drag");
        QTest::addColumn<bool>("taken");
        for (const char* box : {"line", "plain", "rich"}) {
            QTest::addRow("%s box, a dragged button", box) << box << "icon" << false;
            QTest::addRow("%s box, a builder row", box) << box << "row" << false;
            QTest::addRow("%s box, the trash", box) << box << "trash" << false;
            QTest::addRow("%s box, text from another program", box) << box << "text" << true;
        }
        // A box that takes the program's rows and the trash through a handler of its own
        // still refuses dragged buttons and pictures.
        QTest::newRow("marked box, a dragged button") << "marked" << "icon" << false;
        QTest::newRow("marked box, a builder row") << "marked" << "row" << true;
        QTest::newRow("marked box, text from another program") << "marked" << "text" << true;
    }
    void drops()
    {
        QFETCH(QString, box);
        QFETCH(QString, drag);
        QFETCH(bool, taken);
        TextBoxDropGuard guard;
        qApp->installEventFilter(&guard);
        Box b(box, QString(), this);
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        const std::function<QString()>& text = b.text;
        QWidget* target = b.target;
        const QString before = text();
        const std::unique_ptr<QMimeData> data = dragOf(drag);
        QCOMPARE(dropOn(target, data.get()), taken);
        if (!taken)
            QCOMPARE(text(), before);
        else if (drag == QLatin1String("text"))
            QVERIFY2(text().contains(QLatin1String("words")), qPrintable(text()));
    }

    // Text from another program, dragged with the keys a user may hold: a box
    // takes it and answers with a copy as the drag passes and at the drop, never the move
    // that Shift proposes (the other program would delete what it dragged) nor the link of
    // Alt; a drag that offers no copy is refused and the box keeps its text.
    void anotherProgramsTextIsTakenAsACopy_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        const int all = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        for (const char* box : {"line", "plain", "rich", "marked"}) {
            QTest::addRow("%s box, Shift", box) << box << all << int(Qt::ShiftModifier) << true;
            QTest::addRow("%s box, Alt", box) << box << all << int(Qt::AltModifier) << true;
            QTest::addRow("%s box, Ctrl and Shift", box)
                << box << all << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
            QTest::addRow("%s box, a move only", box) << box << int(Qt::MoveAction) << 0 << false;
            QTest::addRow("%s box, a move or a link only", box)
                << box << int(Qt::MoveAction | Qt::LinkAction) << int(Qt::AltModifier) << false;
        }
    }
    void anotherProgramsTextIsTakenAsACopy()
    {
        QFETCH(QString, box);
        QFETCH(int, actions);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        TextBoxDropGuard guard;
        qApp->installEventFilter(&guard);
        Box b(box, QStringLiteral("kept"), this);
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        const std::function<QString()>& text = b.text;
        QWidget* target = b.target;
        QMimeData data;
        data.setText(QStringLiteral("words"));
        const QPoint at = target->rect().center();
        const auto possible = Qt::DropActions(actions);
        const auto held = Qt::KeyboardModifiers(modifiers);
        QDragEnterEvent enter(at, possible, &data, Qt::LeftButton, held);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, possible, &data, Qt::LeftButton, held);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), possible, &data, Qt::LeftButton, held);
        if (taken || move.isAccepted())
            QCoreApplication::sendEvent(target, &drop);
        QCOMPARE(enter.isAccepted(), taken);
        QCOMPARE(move.isAccepted(), taken);
        QCOMPARE(drop.isAccepted(), taken);
        if (!taken) {
            QCOMPARE(text(), QStringLiteral("kept"));
            return;
        }
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QVERIFY2(text().contains(QLatin1String("words")), qPrintable(text()));
        QVERIFY2(text().contains(QLatin1String("kept")), qPrintable(text()));
    }

    // What a box refuses, asked of anything: a box of each kind refuses a dragged button;
    // an object that is no text box, or none, refuses nothing.
    void refusesAskedOfAnything_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("refused");
        for (const char* box : {"line", "plain", "rich", "marked"})
            QTest::addRow("%s box", box) << box << true;
        QTest::newRow("a widget") << "widget" << false;
        QTest::newRow("none") << "none" << false;
    }
    void refusesAskedOfAnything()
    {
        QFETCH(QString, object);
        QFETCH(bool, refused);
        const std::unique_ptr<QMimeData> data = dragOf(QStringLiteral("icon"));
        if (object == QLatin1String("none")) {
            QCOMPARE(TextBoxDropGuard::refuses(nullptr, data.get()), refused);
            return;
        }
        if (object == QLatin1String("widget")) {
            QWidget plain;
            QCOMPARE(TextBoxDropGuard::refuses(&plain, data.get()), refused);
            return;
        }
        Box b(object, QString(), this);
        QCOMPARE(TextBoxDropGuard::refuses(b.target, data.get()), refused);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if ((t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop)
            && static_cast<QDropEvent*>(event)->mimeData()->hasFormat(
                QStringLiteral("application/x-quorvane-command-row"))) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QTEST_MAIN(TestTextBoxDrops)
#include "tst_textboxdrops.moc"
