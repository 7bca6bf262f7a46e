// Drags out of an image view and drops on it: the drag text, the refusals, the selection
// under a drag and the one drop event the host gets.
#include "iconviews/tests/imageview_fixture.h"
#include "iconviews/tests/otherprogram.h"

#include "iconviews/ImageViewDrop.h"
#include "iconviews/dragprotocol.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>

using ivtest::Folders;

namespace {

struct DragRecord {
    QString text;
    int allowed = 0;
};

// Records the drags a view starts instead of running the platform's drag loop.
class Drags
{
public:
    Drags()
    {
        ImageView::setDragRunnerForTests([this](QMimeData* data, int allowed) {
            started.append({data->text(), allowed});
            return 2;
        });
    }
    ~Drags() { ImageView::setDragRunnerForTests({}); }
    QList<DragRecord> started;
};

// Shows the view four pictures wide, so mouse events and drops reach it as on screen.
bool showFourWide(ImageView& v, const QString& name = QString())
{
    if (!name.isEmpty())
        v.setObjectName(name);
    v.resize(ivtest::widthFor(v, 4, true), 200);
    v.show();
    return QTest::qWaitForWindowExposed(&v);
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The data of a drag another part of the program started, offering a move.
QMimeData* textData(const QString& text) { return iconviews::dragprotocol::mimeData(text, 20); }

// The centre of picture i's image, in viewport pixels.
QPoint centreOf(const ImageView& v, qint32 i)
{
    const QRect r = v.element(i).image;
    return QPoint((r.left() + r.width() / 2) / 15, (r.top() + r.height() / 2) / 15);
}

}  // namespace

class TestImageViewDragDrop : public QObject
{
    Q_OBJECT

private slots:
    void dragTextNamesItsSource_data()
    {
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<QString>("source");
        QTest::newRow("pool") << "PoolImageView"
                              << "SRC:POOL;";
        QTest::newRow("holder") << "ImageViewHolder"
                                << "SRC:HOLD;";
        QTest::newRow("any other view") << "SomeView"
                                        << "SRC:POOL;";
    }
    void dragTextNamesItsSource()
    {
        QFETCH(QString, viewName);
        QFETCH(QString, source);
        Folders f;
        ImageView v;
        v.setObjectName(viewName);
        ivtest::place(v, 600, 200);
        ivtest::addKeys(v, f,
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                QStringLiteral("Tree")});
        QMimeData data;
        data.setText(QStringLiteral("old"));
        int allowed = 0;
        QVERIFY(v.StartImageDrag(5, data, allowed));
        QCOMPARE(allowed, 20);
        const QString text = data.text();
        QCOMPARE(text, QStringLiteral("KEY:TREE;IDX:5;") + v.sGetImgTag(5) + source);
        QCOMPARE(modUtil_2::sGetKeyValue(text, QStringLiteral("KEY")), QStringLiteral("TREE"));
        QCOMPARE(modUtil_2::sGetKeyValue(text, QStringLiteral("IDX")), QStringLiteral("5"));
        QVERIFY(text.endsWith(source));
        // The offer travels with the text, as every drag of the program carries it.
        QCOMPARE(data.data(QString::fromLatin1(iconviews::dragprotocol::kEffectFormat)), QByteArray("20"));
        QCOMPARE(data.formats().size(), 2);

        gbMultiDeleteMode = true;
        QMimeData none;
        int untouched = 0;
        QVERIFY(!v.StartImageDrag(5, none, untouched));
        QVERIFY(!none.hasText());
        QCOMPARE(untouched, 0);
    }

    void mouseStartsDragsWithTheLeftButtonOnly()
    {
        Folders f;
        Drags drags;
        ImageView v;
        QVERIFY(showFourWide(v, QStringLiteral("PoolImageView")));
        ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Tree")});
        v.LoadAndShowVisibleImages();
        QWidget* port = v.hWnd();
        const QPoint at = centreOf(v, 3);
        const QPoint away = at + QPoint(30, 0);

        // Right button, then both buttons: no drag.
        sendMouse(port, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        sendMouse(port, QEvent::MouseMove, away, Qt::NoButton, Qt::RightButton);
        sendMouse(port, QEvent::MouseButtonRelease, away, Qt::RightButton, Qt::NoButton);
        sendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        sendMouse(port, QEvent::MouseButtonRelease, away, Qt::LeftButton, Qt::NoButton);
        QVERIFY(drags.started.isEmpty());

        // Multi-delete: no drag either.
        gbMultiDeleteMode = true;
        sendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseButtonRelease, away, Qt::LeftButton, Qt::NoButton);
        QVERIFY(drags.started.isEmpty());
        gbMultiDeleteMode = false;

        // The left button alone drags the pressed picture; the view keeps it after a move.
        sendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(v.SelectedIndex(), 3);
        sendMouse(port, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(drags.started.size(), 1);
        QVERIFY(drags.started.first().text.startsWith(QStringLiteral("KEY:TREE;IDX:3;")));
        QVERIFY(drags.started.first().text.endsWith(QStringLiteral("SRC:POOL;")));
        QCOMPARE(drags.started.first().allowed, 20);
        QCOMPARE(v.ImageCount(), 3);
        // One drag per press.
        sendMouse(port, QEvent::MouseMove, away + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(drags.started.size(), 1);
    }

    // The platform's drag owns the drag object and may delete it after the drag loop has
    // returned (the X11 and Wayland plugins do): the view leaves it alive for that.
    void realDragLeavesItsObjectToThePlatform()
    {
        Folders f;
        ImageView v;
        QVERIFY(showFourWide(v, QStringLiteral("PoolImageView")));
        ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B")});
        v.LoadAndShowVisibleImages();
        QWidget* port = v.hWnd();
        const QPoint at = centreOf(v, 2);
        sendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseMove, at + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
        const QList<QDrag*> drags = port->findChildren<QDrag*>();
        QCOMPARE(drags.size(), 1);
        QPointer<QDrag> drag(drags.first());
        QVERIFY(drag->mimeData()->text().startsWith(QStringLiteral("KEY:B;IDX:2;")));
        sendMouse(port, QEvent::MouseButtonRelease, at + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
        // Gone once the platform (here: the deferred delete) is done with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(drag.isNull());
    }

    void canAcceptDrop_data()
    {
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dragTo");
        QTest::addColumn<bool>("multiDelete");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("effect");
        QTest::newRow("a picture") << true << "KEY:Tree;BMP:Tree;SRC:BAR;" << true << false << true << 20;
        QTest::newRow("Separator") << true << "KEY:Separator;SRC:BAR;" << true << false << false << 0;
        QTest::newRow("SEPARATOR") << true << "KEY:SEPARATOR;SRC:BAR;" << true << false << false << 0;
        QTest::newRow("separator") << true << "KEY:separator;SRC:BAR;" << true << false << false << 0;
        QTest::newRow("MISSING") << true << "KEY:MISSING;SRC:BAR;" << true << false << false << 0;
        QTest::newRow("Missing in other case")
            << true << "KEY:Missing;BMP:Missing;SRC:BAR;" << true << false << true << 20;
        QTest::newRow("a picture's path")
            << true << "KEY:Tree;BMPPATH:#Icons\\Tree.bmp;" << true << false << true << 20;
        // Text from another program: the view would take it on its way, selecting each picture
        // it passed, and its host has nothing to take from it.
        QTest::newRow("no key") << true << "some text" << true << false << false << 0;
        QTest::newRow("a key and no picture") << true << "KEY:Tree;TIP:t;" << true << false << false << 0;
        QTest::newRow("a picture and no key") << true << "BMP:Tree;SRC:BAR;" << true << false << false << 0;
        QTest::newRow("no text") << false << "" << true << false << false << 0;
        QTest::newRow("drops not allowed") << true << "KEY:Tree;" << false << false << false << 0;
        QTest::newRow("multi-delete") << true << "KEY:Tree;" << true << true << false << 20;
    }
    void canAcceptDrop()
    {
        QFETCH(bool, hasText);
        QFETCH(QString, text);
        QFETCH(bool, dragTo);
        QFETCH(bool, multiDelete);
        QFETCH(bool, accepted);
        QFETCH(int, effect);
        QMimeData data;
        if (hasText)
            data.setText(text);
        else
            data.setData(QStringLiteral("application/x-other"), "x");
        int e = 20;
        QCOMPARE(ImageViewDrop::CanAcceptDrop(multiDelete, dragTo, &data, e), accepted);
        QCOMPARE(e, effect);
        int e2 = 20;
        QCOMPARE(ImageViewDrop::bRaisesDrop(multiDelete, dragTo, &data, e2), accepted);
    }

    void dragOverSelectsAndDropRaisesOnce()
    {
        Folders f;
        ImageView v;
        QVERIFY(showFourWide(v, QStringLiteral("PoolImageView")));
        ivtest::addKeys(v, f, ivtest::numbered(10));
        v.LoadAndShowVisibleImages();
        v.setSelectedIndex(1);

        QSignalSpy clicks(&v, &ImageView::Click);
        int drops = 0;
        QString dropped;
        int effectIn = -1;
        int shiftIn = -1;
        connect(&v, &ImageView::OleDragDrop, &v, [&](const QMimeData* data, int* effect, int, int shift, float, float) {
            ++drops;
            dropped = data->text();
            effectIn = *effect;
            shiftIn = shift;
            *effect = 2;
        });
        std::unique_ptr<QMimeData> data(textData(QStringLiteral("BAR:2;IDX:4;KEY:Oak;BMP:Oak;SRC:BAR;")));
        const QPoint over7 = centreOf(v, 7);
        QDragEnterEvent enter(over7, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.hWnd(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(v.SelectedIndex(), 7);
        QCOMPARE(clicks.count(), 1);
        QDragMoveEvent move(over7 + QPoint(1, 1), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.hWnd(), &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(clicks.count(), 1);
        QDropEvent drop(over7, Qt::MoveAction, data.get(), Qt::NoButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(v.hWnd(), &drop);
        QCOMPARE(drops, 1);
        QCOMPARE(dropped, data->text());
        QCOMPARE(effectIn, 20);
        QCOMPARE(shiftIn, 1);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::MoveAction);
        QCOMPARE(v.SelectedIndex(), 7);
    }

    void refusedDragsSelectNothingAndDropNothing()
    {
        Folders f;
        ImageView v;
        QVERIFY(showFourWide(v));
        ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        v.LoadAndShowVisibleImages();
        v.setSelectedIndex(1);
        QSignalSpy drops(&v, &ImageView::OleDragDrop);
        QSignalSpy clicks(&v, &ImageView::Click);
        const QPoint over3 = centreOf(v, 3);

        auto tryDrop = [&](QWidget* target, const QString& text, const QPoint& at) {
            std::unique_ptr<QMimeData> data(textData(text));
            // As a real drag does: it enters, moves, then drops.
            QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            return move.isAccepted() || drop.isAccepted();
        };
        QVERIFY(!tryDrop(v.hWnd(), QStringLiteral("KEY:Separator;BMP:Separator;SRC:BAR;"), over3));
        QVERIFY(!tryDrop(v.hWnd(), QStringLiteral("KEY:MISSING;SRC:BAR;"), over3));
        // The control's own surface answers the same way.
        QVERIFY(!tryDrop(&v, QStringLiteral("KEY:Separator;SRC:BAR;"), QPoint(2, 2)));
        QCOMPARE(v.SelectedIndex(), 1);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(drops.count(), 0);

        v.setDragToAllowed(false);
        QVERIFY(!tryDrop(v.hWnd(), QStringLiteral("KEY:Tree;SRC:BAR;"), over3));
        QCOMPARE(v.SelectedIndex(), 1);
        QCOMPARE(drops.count(), 0);
        v.setDragToAllowed(true);

        gbMultiDeleteMode = true;
        QVERIFY(!tryDrop(v.hWnd(), QStringLiteral("KEY:Tree;SRC:BAR;"), over3));
        QCOMPARE(v.SelectedIndex(), 1);
        QCOMPARE(drops.count(), 0);
        gbMultiDeleteMode = false;

        // Accepted on the surface and between pictures: one event, the host's effect.
        QVERIFY(tryDrop(&v, QStringLiteral("KEY:Tree;BMP:Tree;SRC:BAR;"), QPoint(2, 2)));
        QVERIFY(tryDrop(v.hWnd(), QStringLiteral("KEY:Tree;BMP:Tree;SRC:BAR;"), QPoint(v.hWnd()->width() - 30, 150)));
        QCOMPARE(drops.count(), 2);
        QCOMPARE(v.SelectedIndex(), 1);

        // Text from another program that names a picture reaches the host too, offering
        // nothing to remove.
        int effectIn = -1;
        connect(&v, &ImageView::OleDragDrop, &v,
            [&](const QMimeData*, int* effect, int, int, float, float) { effectIn = *effect; });
        QMimeData outside;
        outside.setText(QStringLiteral("KEY:Tree;BMP:Tree;"));
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &outside, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.hWnd(), &enter);
        QDropEvent drop(QPoint(2, 2), Qt::CopyAction, &outside, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.hWnd(), &drop);
        QCOMPARE(drops.count(), 3);
        QCOMPARE(effectIn, 0);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }

    // Another program's drag, with the keys a user may hold: text or a file that names no
    // picture is refused on its way (the other program keeps it) and selects nothing; a
    // text that names one is answered with a copy, never a move that would make the other
    // program delete what it dragged, and one that offers no copy is refused.
    void anotherProgramsDrags_data()
    {
        otherprogram::addColumns();
        otherprogram::addWordsAndFile();
        for (const otherprogram::HeldKeys& k : otherprogram::kHeldKeys) {
            QTest::addRow("a picture's drag text, %s", k.name)
                << "KEY:Tree;BMP:Tree;" << false << otherprogram::kEveryAction << k.keys << true;
        }
        QTest::newRow("words, a move only") << "some words" << false << int(Qt::MoveAction) << 0 << false;
        QTest::newRow("a picture's drag text, a move only")
            << "KEY:Tree;BMP:Tree;" << false << int(Qt::MoveAction) << 0 << false;
    }
    void anotherProgramsDrags()
    {
        otherprogram::Drag other;
        Folders f;
        ImageView v;
        QVERIFY(showFourWide(v, QStringLiteral("PoolImageView")));
        ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        v.LoadAndShowVisibleImages();
        v.setSelectedIndex(1);
        QSignalSpy drops(&v, &ImageView::OleDragDrop);
        QSignalSpy clicks(&v, &ImageView::Click);
        // Over picture 2, then picture 3, then the drop there.
        QDragEnterEvent enter(centreOf(v, 2), other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(v.hWnd(), &enter);
        QDragMoveEvent move(centreOf(v, 3), other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(v.hWnd(), &move);
        QCOMPARE(move.isAccepted(), other.taken);
        QCOMPARE(v.SelectedIndex(), other.taken ? 3 : 1);
        QCOMPARE(clicks.count(), other.taken ? 2 : 0);
        if (other.taken)
            QCOMPARE(move.dropAction(), Qt::CopyAction);
        // The control's own surface answers as the viewport does.
        QDragMoveEvent onSurface(QPoint(2, 2), other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(&v, &onSurface);
        QCOMPARE(onSurface.isAccepted(), other.taken);
        if (other.taken)
            QCOMPARE(onSurface.dropAction(), Qt::CopyAction);
        QDropEvent drop(centreOf(v, 3), other.offered, &other.data, Qt::NoButton, other.held);
        QCoreApplication::sendEvent(v.hWnd(), &drop);
        QCOMPARE(drops.count(), other.taken ? 1 : 0);
        QCOMPARE(drop.isAccepted(), other.taken);
        if (other.taken)
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }
};

QTEST_MAIN(TestImageViewDragDrop)
#include "tst_imageview_dragdrop.moc"
