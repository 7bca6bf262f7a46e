// Another program for the drag tests: a small window from which a drag of plain text, or of
// a file as a file manager offers it (its address only), goes to whatever the pointer is
// over when the button comes up, through the desktop's drag protocol; or, as "target", a
// window that takes whatever is dropped on it as a move, as a careless program would.
//   qv_dragsource text <words> | file <path> | target -   [x y]
// Prints "ready <x> <y>" (the middle of its window, in screen coordinates) once it is shown,
// "dragging" as each drag starts, "dropped <action>" after each drag (the Qt::DropAction the
// target answered: 0 nothing, 1 a copy, 2 a move, 4 a link) and "took <text>" after each
// drop. Ends when its input
// closes.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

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
        std::printf("took %s\n", qPrintable(e->mimeData()->text().left(60)));
        std::fflush(stdout);
    }
    void mousePressEvent(QMouseEvent* e) override { m_press = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_kind == QLatin1String("target") || !(e->buttons() & Qt::LeftButton)
            || (e->position().toPoint() - m_press).manhattanLength() < 4)
            return;
        auto* mime = new QMimeData;
        if (m_kind == QLatin1String("file"))
            mime->setUrls({QUrl::fromLocalFile(m_what)});
        else
            mime->setText(m_what);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        std::printf("dragging\n");
        std::fflush(stdout);
        // What a file manager or an editor offers: the receiver chooses.
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("dropped %d\n", int(action));
        std::fflush(stdout);
    }
    void showEvent(QShowEvent*) override
    {
        QTimer::singleShot(50, this, [this] { reportWhenPlaced(); });
    }

private:
    // The window manager frames the window and may move it after it is shown; a press sent
    // before it is there goes to whatever window is below. So the middle is told once the
    // window is on the screen, framed and held still for a while (on a busy machine that can
    // take seconds); without a window manager, after a few seconds whatever it is.
    void reportWhenPlaced()
    {
        const QPoint c = mapToGlobal(rect().center());
        const bool placed = windowHandle() && windowHandle()->isExposed() && frameGeometry() != geometry();
        m_still = placed && c == m_centre ? m_still + 1 : 0;
        m_centre = c;
        if (m_still < 4 && ++m_looks < 100) {
            QTimer::singleShot(50, this, [this] { reportWhenPlaced(); });
            return;
        }
        std::printf("ready %d %d\n", c.x(), c.y());
        std::fflush(stdout);
    }

    static void takeAsMove(QDropEvent* e)
    {
        e->setDropAction(Qt::MoveAction);
        e->accept();
    }

    QString m_kind;
    QString m_what;
    QPoint m_press;
    QPoint m_centre;
    int m_still = 0;
    int m_looks = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    Source w(args.at(1), args.at(2));
    if (args.size() >= 5)
        w.move(args.at(3).toInt(), args.at(4).toInt());
    w.show();
    // Ends with the test: its end closes the input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            app.quit();
    });
    return app.exec();
}
