#pragma once

// The vocabulary of the drag table (tst_dragsondesk.cpp): the sources a user drags from, the
// targets a drag ends on, and the state of the desk a drop may change; and the steps a user
// takes around a drag, which the other drags made with the hand (tst_userdrags.cpp) share.

#include "dragdesk.h"

#include "buttonedit/core/globals.h"
#include "services/core/ButtonTag.h"

#include <QGuiApplication>
#include <QTest>

namespace dragtable {

enum class Src {
    Bar,  // bar 0's House, no key held
    BarCtrl,  // the same, Ctrl held from the press
    BarAlt,  // Alt pressed over the target
    BarShift,  // Shift pressed over the target
    BarKnown,  // bar 0's Road, whose key the pool holds
    BarKnownShift,
    Separator,  // bar 0's separator
    PoolPicture,  // Castle
    HolderPicture,  // Proxy1
    CommandRow,  // " CAVE", tooltip "Cave"
    ModifierRow,  // "~", first
    MncRow,  // Edit.mnc
    Trash,
    OtherText,  // "some words" from another program
    OtherFile,  // a picture file from another program
    OtherUnheld,  // "Road → North" from another program: a character the host's files lack
    OtherLines,  // "Ci", a line break, "rc", a tab, "le" from another program
    OtherRecord,  // a button record from another program whose picture's path holds "→"
    // "some words" selected in another program's text box, dragged as an editor drags it (a
    // copy or a move offered, the move proposed) across the bars' buttons, the pool's and
    // the holder's pictures and the trash: a QTextEdit of a program of this program's Qt, and
    // of one of Qt 5; a GTK 3 text view.
    Editor,
    EditorQt5,
    EditorGtk,
};

enum class Tgt {
    BarButton,  // bar 3's Legend
    BarSurface,  // bar 3 past its last button
    Pool,  // the pool view where no picture is
    PoolPicture,  // Road
    Holder,
    TrashCan,
    Tooltip,
    Command,
    Command2,  // split mode
    Panel,  // the Icon label: a whole-button drop
    FindBox,
    StripButton,  // a set button
    StatusBar,
    OtherProgram,  // a window of another program that takes any drop as a move
};

inline const char* name(Src s)
{
    switch (s) {
    case Src::Bar:
        return "bar button";
    case Src::BarCtrl:
        return "bar button with Ctrl";
    case Src::BarAlt:
        return "bar button with Alt";
    case Src::BarShift:
        return "bar button with Shift";
    case Src::BarKnown:
        return "bar button the pool holds";
    case Src::BarKnownShift:
        return "bar button the pool holds, with Shift";
    case Src::Separator:
        return "separator";
    case Src::PoolPicture:
        return "pool picture";
    case Src::HolderPicture:
        return "holder picture";
    case Src::CommandRow:
        return "command row";
    case Src::ModifierRow:
        return "modifier row";
    case Src::MncRow:
        return "right-click menu row";
    case Src::Trash:
        return "trash";
    case Src::OtherText:
        return "text from another program";
    case Src::OtherFile:
        return "file from another program";
    case Src::OtherUnheld:
        return "text the host's files cannot hold from another program";
    case Src::OtherLines:
        return "lines from another program";
    case Src::OtherRecord:
        return "a record the host's files cannot hold from another program";
    case Src::Editor:
        return "words from another program's text box";
    case Src::EditorQt5:
        return "words from a Qt 5 program's text box";
    case Src::EditorGtk:
        return "words from a GTK program's text box";
    }
    return "?";
}

inline const char* name(Tgt t)
{
    switch (t) {
    case Tgt::BarButton:
        return "a bar button";
    case Tgt::BarSurface:
        return "a bar surface";
    case Tgt::Pool:
        return "the pool";
    case Tgt::PoolPicture:
        return "a pool picture";
    case Tgt::Holder:
        return "the holder";
    case Tgt::TrashCan:
        return "the trash";
    case Tgt::Tooltip:
        return "txtTooltip";
    case Tgt::Command:
        return "txtCommand";
    case Tgt::Command2:
        return "txtCommand2";
    case Tgt::Panel:
        return "the panel";
    case Tgt::FindBox:
        return "txtFindPic";
    case Tgt::StripButton:
        return "a set button";
    case Tgt::StatusBar:
        return "the status bar";
    case Tgt::OtherProgram:
        return "another program";
    }
    return "?";
}

inline constexpr Tgt kTargets[]
    = {Tgt::BarButton, Tgt::BarSurface, Tgt::Pool, Tgt::PoolPicture, Tgt::Holder, Tgt::TrashCan, Tgt::Tooltip,
        Tgt::Command, Tgt::Command2, Tgt::Panel, Tgt::FindBox, Tgt::StripButton, Tgt::StatusBar, Tgt::OtherProgram};

inline bool isBarSource(Src s)
{
    return s == Src::Bar || s == Src::BarCtrl || s == Src::BarAlt || s == Src::BarShift || s == Src::BarKnown
        || s == Src::BarKnownShift || s == Src::Separator;
}
inline bool isRow(Src s) { return s == Src::CommandRow || s == Src::ModifierRow || s == Src::MncRow; }
inline bool isEditor(Src s) { return s == Src::Editor || s == Src::EditorQt5 || s == Src::EditorGtk; }
inline bool isOther(Src s)
{
    return s == Src::OtherText || s == Src::OtherFile || s == Src::OtherUnheld || s == Src::OtherLines
        || s == Src::OtherRecord || isEditor(s);
}
// Text from another program that a box checks as it checks typing: only the boxes matter.
inline bool isCheckedText(Src s) { return s == Src::OtherUnheld || s == Src::OtherLines; }
inline QString otherText(Src s)
{
    switch (s) {
    case Src::OtherUnheld:
        return QStringLiteral("Road → North");
    case Src::OtherLines:
        return QStringLiteral("Ci\r\nrc\tle");
    case Src::OtherRecord:
        return QStringLiteral("BAR:3;IDX:99;KEY:ARR;BMPPATH:#Icons\\Arrow→Tree.bmp;TIP:arrow;CMD:ARR`");
    default:
        return QStringLiteral("some words");
    }
}
inline bool isBox(Tgt t) { return t == Tgt::Tooltip || t == Tgt::Command || t == Tgt::Command2; }
// Where another program's record can land: the bars, the pool and the holder.
inline bool takesRecords(Tgt t)
{
    return t == Tgt::BarButton || t == Tgt::BarSurface || t == Tgt::Pool || t == Tgt::PoolPicture || t == Tgt::Holder;
}
// Whether the other program's record is taken, and so answered with a copy: only its texts
// are, by a text-only (Alt) drop, which on a bar's surface does nothing. Any other drop
// would write its picture's path and is refused with a box; the holder takes no drop.
inline bool recordTaken(Tgt t, Qt::KeyboardModifiers keys) { return t != Tgt::Holder && keys == Qt::AltModifier; }

// Whether the drop asks a question that the user answers Yes or No (OK or Cancel).
inline bool asks(Src s, Tgt t)
{
    if (s == Src::Trash)
        return t == Tgt::BarButton || t == Tgt::BarSurface;
    if (s == Src::BarAlt || s == Src::BarShift)
        return t == Tgt::BarButton || t == Tgt::Pool || t == Tgt::PoolPicture;
    if (s == Src::BarKnownShift)
        return t == Tgt::BarButton;
    if (s == Src::BarKnown)
        return t == Tgt::Pool || t == Tgt::PoolPicture;
    return false;
}

// A button or picture as the data the drops change: "KEY¦BMP¦TIP¦CMD", the picture's path
// after it for pool pictures (a mark no command holds).
inline QString summary(const QString& tag, bool withPath = false)
{
    const ButtonTag t(tag);
    QString s = t.value(u"KEY") + u'¦' + t.value(u"BMP") + u'¦' + t.value(u"TIP") + u'¦' + t.value(u"CMD");
    if (withPath)
        s += u'¦' + t.value(u"BMPPATH");
    return s;
}

struct State {
    QList<QStringList> bars;
    QList<bool> changed;
    QStringList pool;
    QStringList holder;
    QByteArray poolFile;
    QByteArray commandsFile;
    QString find;

    static State of(const DragDesk& d)
    {
        State s;
        for (int b = 0; b < 8; ++b) {
            QStringList places;
            for (int i = 1; i <= d.bar(b)->ButtonCount(); ++i)
                places << summary(d.bar(b)->element(i)->tag);
            s.bars << places;
            s.changed << d.bar(b)->Changed();
        }
        for (int i = 1; i <= d.pool()->ImageCount(); ++i)
            s.pool << summary(d.pool()->sGetImgTag(i), true);
        for (int i = 1; i <= d.holder()->ImageCount(); ++i)
            s.holder << summary(d.holder()->sGetImgTag(i), true);
        s.poolFile = d.pf.readFile(DragDesk::kAll);
        s.commandsFile = d.pf.readFile(DragDesk::kCommands);
        s.find = d.box("txtFindPic")->text();
        return s;
    }
};

// The pool file's lines for pictures in view order.
inline QByteArray poolFileOf(const QStringList& pool)
{
    QByteArray out;
    for (const QString& p : pool) {
        const QStringList f = p.split(u'¦');
        const QString line = u'_' + f.at(4) + QLatin1String(":[") + f.at(2) + u']' + f.at(3) + QLatin1String(";\r\n");
        out += line.toLatin1();
    }
    return out;
}

// A pool picture is kept in key order, compared without case.
inline void addInKeyOrder(QStringList& pool, const QString& picture)
{
    const QString key = picture.section(u'¦', 0, 0);
    qsizetype at = 0;
    while (at < pool.size() && pool.at(at).section(u'¦', 0, 0).compare(key, Qt::CaseInsensitive) < 0)
        ++at;
    pool.insert(at, picture);
}

inline QString with(const QString& s, int field, const QString& value)
{
    QStringList f = s.split(u'¦');
    f[field] = value;
    return f.join(u'¦');
}

// What the panel showed when the drop came: the drag passes over bar buttons and pool
// pictures on its way, and each it passes and takes it becomes the one shown.
struct Shown {
    buttoninfo::Selected selected = buttoninfo::Selected::None;
    int bar = -1;
    int place = 0;

    static Shown of(const DragDesk& d)
    {
        Shown s;
        s.selected = d.panel().selected();
        s.bar = giCurIconBar;
        s.place = s.selected == buttoninfo::Selected::IconBar ? d.bar(giCurIconBar)->CurrentButton()
            : s.selected == buttoninfo::Selected::Holder      ? d.holder()->SelectedIndex()
                                                              : d.pool()->SelectedIndex();
        return s;
    }
    bool operator==(const Shown&) const = default;
};
// How a failed comparison shows it.
inline char* toString(const Shown& s)
{
    return QTest::toString(QStringLiteral("%1 %2, place %3").arg(int(s.selected)).arg(s.bar).arg(s.place));
}

// The keys a user holds with another program's drag: every key for text and files, none
// and Shift for the texts a box checks, none and Ctrl for an editor's words.
struct OtherKeys {
    Qt::KeyboardModifiers keys;
    const char* name;
};
inline QList<OtherKeys> otherKeys(Src s)
{
    if (isCheckedText(s))
        return {{Qt::NoModifier, ""}, {Qt::ShiftModifier, ", Shift"}};
    // An editor proposes a move, or with Ctrl a copy.
    if (isEditor(s))
        return {{Qt::NoModifier, ""}, {Qt::ControlModifier, ", Ctrl"}};
    return {{Qt::NoModifier, ""}, {Qt::ControlModifier, ", Ctrl"}, {Qt::ShiftModifier, ", Shift"},
        {Qt::AltModifier, ", Alt"}};
}

// The place of the item the panel shows in the expected state, for a change of its fields;
// nothing when it shows none.
inline void changeShown(State& s, const Shown& shown, int field, const QString& value)
{
    if (shown.selected == buttoninfo::Selected::IconBar && shown.bar >= 0)
        s.bars[shown.bar][shown.place - 1] = with(s.bars[shown.bar][shown.place - 1], field, value);
    else if (shown.selected == buttoninfo::Selected::PoolView)
        s.pool[shown.place - 1] = with(s.pool[shown.place - 1], field, value);
    else if (shown.selected == buttoninfo::Selected::Holder)
        s.holder[shown.place - 1] = with(s.holder[shown.place - 1], field, value);
}

// Nothing a drop or a click can change has changed: the bars' buttons, the pool and its
// file, the holder, the command list file and the Find box.
inline void unchanged(const State& after, const State& before)
{
    QCOMPARE(after.bars, before.bars);
    QCOMPARE(after.pool, before.pool);
    QCOMPARE(after.holder, before.holder);
    QCOMPARE(after.poolFile, before.poolFile);
    QCOMPARE(after.commandsFile, before.commandsFile);
    QCOMPARE(after.find, before.find);
}

// A click on bar 3's third button, as a user makes it with the hand after a drag: the panel
// shows that button, and nothing changes anywhere (no drag of another program that still
// runs drops its text there).
inline void aClickReachesTheProgram(DragDesk& d, qvtest::XInput& hand)
{
    const Shown clicked{buttoninfo::Selected::IconBar, 3, 3};
    QVERIFY(d.bar(3)->ButtonCount() >= 3);
    QVERIFY(Shown::of(d) != clicked);
    const State before = State::of(d);
    hand.moveTo(d.barPlace(3, 3));
    hand.sync();
    hand.button(true);
    hand.sync();
    hand.button(false);
    QTRY_COMPARE_WITH_TIMEOUT(Shown::of(d), clicked, 10000);
    QCOMPARE(d.box("txtTooltip")->text(), ButtonTag(d.bar(3)->element(3)->tag).value(u"TIP"));
    d.panel().flushPoolWrite();
    QCoreApplication::processEvents();
    unchanged(State::of(d), before);
}

// The CC2 set in the bars, as the user picks it from its set button.
inline void chooseCC2Set(DragDesk& d)
{
    d.next = [](QDialog& dlg) {
        if (auto* q = qobject_cast<frmQuestion*>(&dlg)) {
            q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
            QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        }
    };
    d.form->optIconBarSetClick(1);
    d.next = nullptr;
    d.form->AlignBars(true);
    QCoreApplication::processEvents();
}

// Forest, bar 3's second button of the CC2 set, clicked: the panel shows it.
inline void chooseForest(DragDesk& d)
{
    IconBar* bar = d.bar(3);
    QCOMPARE(bar->element(2)->toolTip, QStringLiteral("Forest"));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->elementRect(2, false).center());
    QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("Forest"));
}

// Offscreen there is no pointer to move (the _wm and _wayland runs make the drags); on an X
// server, or a Wayland desktop shown on one, a hand that cannot move it is a failure.
inline void needTheHand(const qvtest::XInput& hand)
{
    if (!hand.ok() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QFAIL(qPrintable(QStringLiteral("drags need the X server's pointer: ") + hand.whyNot()));
    if (!hand.ok())
        QSKIP(qPrintable(QStringLiteral("drags need the X server's pointer: ") + hand.whyNot()));
}

}  // namespace dragtable
