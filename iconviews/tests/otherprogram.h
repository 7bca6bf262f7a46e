#pragma once

#include <QMimeData>
#include <QString>
#include <QTest>
#include <QUrl>

// Another program's drags as the tests send them to a view or a bar: the keys a user may
// hold, the actions such a program offers (all of them, as an editor or a file manager
// does), and its text or file.
namespace otherprogram {

inline constexpr int kEveryAction = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);

struct HeldKeys {
    int keys;
    const char* name;
};
inline constexpr HeldKeys kHeldKeys[] = {{int(Qt::NoModifier), "plain"}, {int(Qt::ControlModifier), "Ctrl"},
    {int(Qt::ShiftModifier), "Shift"}, {int(Qt::AltModifier), "Alt"}};

// The columns of a table of its drags: the text, or a file's path; whether it is a file;
// the actions offered; the keys held; whether the target takes it.
inline void addColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("file");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("taken");
}

// Words and a file, with each key held: they name no picture, so no bar or view takes them.
inline void addWordsAndFile()
{
    for (const HeldKeys& k : kHeldKeys) {
        QTest::addRow("words, %s", k.name) << QStringLiteral("some words") << false << kEveryAction << k.keys << false;
        QTest::addRow("a file, %s", k.name)
            << QStringLiteral("/tmp/Tree.bmp") << true << kEveryAction << k.keys << false;
    }
}

// A row of such a table, as the test function reads it.
struct Drag {
    bool taken = false;
    Qt::DropActions offered;
    Qt::KeyboardModifiers held;
    // What the other program drags.
    QMimeData data;

    // Reads the current row.
    Drag()
    {
        taken = column<bool>("taken");
        offered = Qt::DropActions(column<int>("actions"));
        held = Qt::KeyboardModifiers(column<int>("modifiers"));
        const QString text = column<QString>("text");
        if (column<bool>("file"))
            data.setUrls({QUrl::fromLocalFile(text)});
        else
            data.setText(text);
    }

private:
    template <typename T> static T column(const char* name)
    {
        return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
    }
};

}  // namespace otherprogram
