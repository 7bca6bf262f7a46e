// Another program for the drag tests: a small window from which a drag of plain text, or of
// a file as a file manager offers it (its address only), goes to whatever the pointer is
// over when the button comes up, through the desktop's drag protocol; or, as "target", a
// window that takes whatever is dropped on it as a move, as a careless program would; or, as
// "textedit", an editor's text box (QTextEdit) holding the words selected, whose own drag
// carries them as an editor's does: several formats, a copy or a move offered, the move
// proposed, and the selection deleted when the drag ends in a move.
//   qv_dragsource text <words> | file <path> | target - | textedit <words>   [x y]
// Prints "ready <x> <y>" (the middle of its window, in screen coordinates; for "textedit"
// a place on the selected words) once it is shown, "dragging" as each drag starts (before
// its drag looks where the pointer is), for "textedit" "over" once a drag of its own has been
// answered over its own box (from then on the drag can drop: its text box takes it as a move),
// "dropped <action>" after each drag (the Qt::DropAction the target answered: 0 nothing,
// 1 a copy, 2 a move, 4 a link), for "textedit" then "kept <text>" (what the box holds
// after it), and "took <text>" after each drop. Ends when its input closes.
//
// Built twice: against the Qt of the project, and against Qt 5 as an older toolkit's
// program (testsupport/qt5/), so it compiles with both.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

QPoint pressPlace(const QMouseEvent* e)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return e->position().toPoint();
#else
    return e->pos();
#endif
}

void say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

void say(const char* what, const QString& text)
{
    std::printf("%s %s\n", what, text.toUtf8().constData());
    std::fflush(stdout);
}

// Tells "ready <x> <y>" for a place of a window once it is there. The window manager frames
// the window and may move it after it is shown; a press sent before it is there goes to
// whatever window is below. So the place is told once the window is on the screen, framed
// and held still for a while (on a busy machine that can take seconds); without a window
// manager, after a few seconds whatever it is.
class ReadyReport : public QObject
{
public:
    ReadyReport(QWidget* window, std::function<QPoint()> place)
        : QObject(window), m_window(window), m_place(std::move(place))
    {
        QTimer::singleShot(50, this, [this] { look(); });
    }

private:
    void look()
    {
        const QPoint c = m_place();
        const bool placed = m_window->windowHandle() && m_window->windowHandle()->isExposed()
            && m_window->frameGeometry() != m_window->geometry();
        m_still = placed && c == m_last ? m_still + 1 : 0;
        m_last = c;
        if (m_still < 4 && ++m_looks < 100) {
            QTimer::singleShot(50, this, [this] { look(); });
            return;
        }
        std::printf("ready %d %d\n", c.x(), c.y());
        std::fflush(stdout);
    }

    QWidget* m_window;
    std::function<QPoint()> m_place;
    QPoint m_last;
    int m_still = 0;
    int m_looks = 0;
};

class Source : public QWidget
{
public:
    Source(QString kind, QString what) : m_kind(std::move(kind)), m_what(std::move(what))
    {
        setWindowTitle(QStringLiteral("Drag source"));
        setFixedSize(120, 120);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::darkGreen);
        setPalette(p);
        setAutoFillBackground(true);
        setAcceptDrops(m_kind == QLatin1String("target"));
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { takeAsMove(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { takeAsMove(e); }
    void dropEvent(QDropEvent* e) override
    {
        takeAsMove(e);
        say("took", e->mimeData()->text().left(60));
    }
    void mousePressEvent(QMouseEvent* e) override { m_press = pressPlace(e); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_kind == QLatin1String("target") || !(e->buttons() & Qt::LeftButton)
            || (pressPlace(e) - m_press).manhattanLength() < 4)
            return;
        auto* mime = new QMimeData;
        if (m_kind == QLatin1String("file"))
            mime->setUrls({QUrl::fromLocalFile(m_what)});
        else
            mime->setText(m_what);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        say("dragging");
        // What a file manager or an editor offers: the receiver chooses.
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        say("dropped", QString::number(int(action)));
    }

private:
    static void takeAsMove(QDropEvent* e)
    {
        e->setDropAction(Qt::MoveAction);
        e->accept();
    }

    QString m_kind;
    QString m_what;
    QPoint m_press;
};

// An editor's text box whose own drag is watched: the box starts it from a press on its
// selection (a copy or a move offered, the move proposed) and returns from the move of the
// mouse that started it once the drag has ended. What the drag ended with is the action it
// showed last: that is what the box's drag returns, and on a move the box deletes its
// selection.
class Editor : public QTextEdit
{
public:
    explicit Editor(const QString& words)
    {
        setWindowTitle(QStringLiteral("Drag source editor"));
        setFixedSize(200, 100);
        QFont f = font();
        f.setPointSize(18);
        setFont(f);
        setPlainText(words);
        selectAll();
    }

    // A place on the middle of the selected words, in screen coordinates.
    QPoint onSelection() const
    {
        QTextCursor c(document());
        c.setPosition(int(toPlainText().size() / 2));
        const QRect before = cursorRect(c);
        c.movePosition(QTextCursor::NextCharacter);
        const QRect after = cursorRect(c);
        const QPoint at((before.center().x() + after.center().x()) / 2, before.center().y());
        return viewport()->mapToGlobal(at);
    }

protected:
    QMimeData* createMimeDataFromSelection() const override
    {
        // Called as the box starts its drag, just before it makes the drag under its
        // viewport: the drag is looked for once the drag's own loop runs.
        auto* self = const_cast<Editor*>(this);
        self->m_dragging = true;
        self->m_over = false;
        self->m_action = Qt::IgnoreAction;
        say("dragging");
        QTimer::singleShot(0, self, [self] { self->watchDrag(); });
        return QTextEdit::createMimeDataFromSelection();
    }
    // The drag looks where the pointer is as it starts: over the box, the box answers it.
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        QTextEdit::dragMoveEvent(e);
        if (m_dragging && !m_over && e->source()) {
            m_over = true;
            say("over");
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        QTextEdit::mouseMoveEvent(e);
        if (!m_dragging)
            return;
        m_dragging = false;
        say("dropped", QString::number(int(m_action)));
        say("kept", toPlainText());
    }

private:
    void watchDrag()
    {
        const QList<QDrag*> drags = findChildren<QDrag*>();
        for (QDrag* drag : drags) {
            if (m_watched.contains(drag))
                continue;
            m_watched << drag;
            QObject::connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction a) { m_action = a; });
        }
    }

    bool m_dragging = false;
    bool m_over = false;
    Qt::DropAction m_action = Qt::IgnoreAction;
    QList<QPointer<QDrag>> m_watched;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    std::unique_ptr<QWidget> w;
    if (args.at(1) == QLatin1String("textedit")) {
        auto* editor = new Editor(args.at(2));
        w.reset(editor);
        new ReadyReport(editor, [editor] { return editor->onSelection(); });
    } else {
        w = std::make_unique<Source>(args.at(1), args.at(2));
        QWidget* source = w.get();
        new ReadyReport(source, [source] { return source->mapToGlobal(source->rect().center()); });
    }
    if (args.size() >= 5)
        w->move(args.at(3).toInt(), args.at(4).toInt());
    w->show();
    // Ends with the test: its end closes the input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            app.quit();
    });
    return app.exec();
}
