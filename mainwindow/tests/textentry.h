#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

// How a user brings a text into a box.
enum class Way { Typed, Pasted, Dropped, Committed };

// What a user enters into a box, where its cursor is.
inline void enter(QLineEdit& box, Way way, const QString& text)
{
    box.setFocus(Qt::OtherFocusReason);
    switch (way) {
    case Way::Typed:
        // One key per character, as a keyboard layout or a compose key delivers it.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&box, &release);
        }
        break;
    case Way::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::Dropped: {
        // From another program: a drag with no source in this one, let go at the cursor.
        QMimeData data;
        data.setText(text);
        const QPoint at = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QDragEnterEvent in(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &in);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &drop);
        break;
    }
    case Way::Committed: {
        // What an input method hands the box at once (a character picked by its code, say).
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(&box, &commit);
        break;
    }
    }
    // A box the entry gives shows once the entry is over.
    QCoreApplication::processEvents();
}
