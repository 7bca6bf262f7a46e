/*
 * Checks the vbkeys conversion from a Qt key event to an integer key code, the way back through
 * qtKey and qtModifiers, and shiftState, which folds Qt modifier flags into a small number. By the
 * rows, Shift gives 1, Alt 4, and Ctrl and Alt together 6, while the keypad flag adds nothing.
 */
#include "services/core/vbkeys.h"

#include <QKeyEvent>
#include <QTest>

using namespace vbkeys;

class TestVbKeys : public QObject
{
    Q_OBJECT

private slots:
    void codes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << 122;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
        // Keypad Enter and Return both give 13.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("letter") << int(Qt::Key_I) << int(Qt::ControlModifier | Qt::AltModifier) << 73;
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << 53;
        // The keypad flag moves digit 5 from 53 to 101, and the keypad star and slash get codes of
        // their own.
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 101;
        QTest::newRow("keypad star") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << 106;
        QTest::newRow("keypad slash") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << 111;
        // Without the keypad flag, a shifted character takes the code of the key that types it, as
        // the row names say.
        QTest::newRow("shifted 8") << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier) << 56;
        QTest::newRow("dollar") << int(Qt::Key_Dollar) << int(Qt::ShiftModifier) << 52;
        QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << 189;
        QTest::newRow("arrows") << int(Qt::Key_Down) << 0 << 40;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 33;
        // A key with no code gives 0.
        QTest::newRow("unknown") << int(Qt::Key_MediaPlay) << 0 << 0;
    }
    void codes()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        const QKeyEvent e(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(keyCode(e), code);
        // The way back is skipped for 0, which has no key, and for 13, which two keys share. The
        // code is passed to qtModifiers so that a keypad code such as 101 can regain the keypad
        // flag that tells it apart from 53.
        if (code != 0 && code != 13) {
            QCOMPARE(keyCode(vbkeys::qtKey(code), qtModifiers(0, code)), code);
        }
    }

    void shiftStates()
    {
        QCOMPARE(shiftState(Qt::NoModifier), 0);
        QCOMPARE(shiftState(Qt::ShiftModifier), 1);
        QCOMPARE(shiftState(Qt::ControlModifier | Qt::AltModifier), 6);
        QCOMPARE(shiftState(Qt::AltModifier | Qt::KeypadModifier), 4);
        // AltGr arrives as the group switch and is Ctrl+Alt to the key handlers.
        QCOMPARE(shiftState(Qt::GroupSwitchModifier), 6);
        // With Shift added, the group switch gives 6 + 1 = 7.
        QCOMPARE(shiftState(Qt::GroupSwitchModifier | Qt::ShiftModifier), 7);
        // qtModifiers turns 6 back into Ctrl and Alt, not into the group switch.
        QCOMPARE(qtModifiers(6), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier));
    }
};

QTEST_GUILESS_MAIN(TestVbKeys)
#include "tst_vbkeys.moc"
