// Text boxes and the program's own drags: a dragged bar button, picture, command builder row
// or the trash carries a plain text for other programs, which a box must not take as typed.
#include "iconviews/textboxdrops.h"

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
        QWidget window;
        TextBoxDropGuard guard;
        qApp->installEventFilter(&guard);
        QWidget* target = nullptr;
        std::function<QString()> text;
        if (box == QLatin1String("plain")) {
            auto* edit = new QPlainTextEdit(&window);
            target = edit->viewport();
            text = [edit] { return edit->toPlainText(); };
        } else if (box == QLatin1String("rich")) {
            auto* edit = new QTextEdit(&window);
            target = edit->viewport();
            text = [edit] { return edit->toPlainText(); };
        } else {
            auto* line = new QLineEdit(&window);
            if (box == QLatin1String("marked")) {
                TextBoxDropGuard::markTakesProgramDrags(line);
                // The box's own handler takes rows; a stand-in that accepts them here.
                line->installEventFilter(this);
            }
            target = line;
            text = [line] { return line->text(); };
        }
        window.resize(300, 200);
        target->parentWidget()->resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString before = text();
        const std::unique_ptr<QMimeData> data = dragOf(drag);
        QCOMPARE(dropOn(target, data.get()), taken);
        if (!taken)
            QCOMPARE(text(), before);
        else if (drag == QLatin1String("text"))
            QVERIFY2(text().contains(QLatin1String("words")), qPrintable(text()));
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
