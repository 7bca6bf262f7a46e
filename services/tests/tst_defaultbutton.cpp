// The rules of Return in a window set up with services::setDefaultButton, on a small dialog
// and a small tool window shown for real: the command button that has the keyboard presses
// itself, any other control leaves Return to the default button (none: nothing is pressed),
// with the modifiers Qt's dialogs accept, and a default button that is hidden or greyed is
// pressed by nothing else instead.
#include "services/defaultbutton.h"

#include "testsupport/returnkey.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <iterator>
#include <memory>

namespace {

// A box, OK, Other, a picture button of the button row and a strip's choice; OK is the
// default where the row asks for one. A button added after the set-up stands for one a
// window builds later.
struct Window {
    std::unique_ptr<QWidget> window;
    QPushButton* ok = nullptr;
    QPushButton* late = nullptr;

    Window(bool dialog, bool withDefault)
    {
        window = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("window"));
        auto* box = new QLineEdit(window.get());
        box->setObjectName(QStringLiteral("box"));
        ok = new QPushButton(QStringLiteral("OK"), window.get());
        ok->setObjectName(QStringLiteral("ok"));
        ok->move(0, 30);
        auto* other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setObjectName(QStringLiteral("other"));
        other->move(100, 30);
        auto* picture = new QToolButton(window.get());
        picture->setObjectName(QStringLiteral("picture"));
        picture->move(0, 60);
        services::takesReturn(*picture);
        auto* choice = new QToolButton(window.get());
        choice->setObjectName(QStringLiteral("choice"));
        choice->setCheckable(true);
        choice->move(40, 60);
        services::setDefaultButton(*window, withDefault ? ok : nullptr);
        late = new QPushButton(QStringLiteral("Late"), window.get());
        late->setObjectName(QStringLiteral("late"));
        late->move(100, 60);
        window->resize(240, 100);
        window->show();
    }
};

// Where Return is pressed from, how, and what it presses ("" nothing); OK, the default where
// there is one, may be hidden or greyed first.
struct Row {
    const char* name;
    bool withDefault;
    const char* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* okState;
    const char* pressed;
};

constexpr Qt::Key kReturn = Qt::Key_Return;
constexpr Qt::Key kEnter = Qt::Key_Enter;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

const Row kRows[] = {
    {"box, default", true, "box", kReturn, kNone, "", "ok"},
    {"box, no default", false, "box", kReturn, kNone, "", ""},
    {"box, keypad Enter", true, "box", kEnter, kKeypad, "", "ok"},
    {"box, keypad Enter with Shift", true, "box", kEnter, kKeypad | Qt::ShiftModifier, "", "ok"},
    {"box, Shift+Return", true, "box", kReturn, Qt::ShiftModifier, "", ""},
    {"box, the default hidden", true, "box", kReturn, kNone, "hidden", ""},
    {"box, the default greyed", true, "box", kReturn, kNone, "greyed", ""},
    {"another button", true, "other", kReturn, kNone, "", "other"},
    {"the default button", true, "ok", kReturn, kNone, "", "ok"},
    {"a button added later", true, "late", kReturn, kNone, "", "late"},
    {"a picture button", false, "picture", kReturn, kNone, "", "picture"},
    {"a choice", true, "choice", kReturn, kNone, "", "ok"},
    {"a choice, no default", false, "choice", kReturn, kNone, "", ""},
};

}  // namespace

class TestDefaultButton : public QObject
{
    Q_OBJECT

private slots:
    void returnGoesToTheButtonWithTheKeyboardElseTheDefault_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("row");
        for (const bool dialog : {true, false})
            for (int i = 0; i < int(std::size(kRows)); ++i)
                QTest::newRow(qPrintable((dialog ? QStringLiteral("dialog: ") : QStringLiteral("tool window: "))
                    + QLatin1String(kRows[i].name)))
                    << dialog << i;
    }

    void returnGoesToTheButtonWithTheKeyboardElseTheDefault()
    {
        QFETCH(bool, dialog);
        QFETCH(int, row);
        const Row& r = kRows[row];
        const bool withDefault = r.withDefault;
        const QString okState = QLatin1String(r.okState);
        const QString from = QLatin1String(r.from);
        Window w(dialog, withDefault);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // A button added after the set-up is no auto-default one either, once shown.
        QCOMPARE(qvtest::defaultButtonsOf(*w.window),
            QStringLiteral("default: [%1], auto-default: []").arg(withDefault ? QStringLiteral("ok") : QString()));
        w.ok->setVisible(okState != QLatin1String("hidden"));
        w.ok->setEnabled(okState != QLatin1String("greyed"));
        const qvtest::ReturnOutcome out = qvtest::pressReturnIn(*w.window, from, QString(), r.key, r.modifiers);
        QCOMPARE(out.from, from);
        QVERIFY(out.reached);
        QCOMPARE(out.pressed, *r.pressed ? QStringList{QLatin1String(r.pressed)} : QStringList());
    }
};

QTEST_MAIN(TestDefaultButton)
#include "tst_defaultbutton.moc"
