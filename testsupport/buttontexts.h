#pragma once

#include <QList>
#include <QString>

// Tooltips and commands that hold what a button tag uses for itself: its field names,
// its end marks (";" and the backtick), its separator, and empty texts. A host's line
// carries every one of them ("#0,LINE:[" + tooltip + "]" + command + ";"), so each must
// come back from a read, an edit or a write exactly as it was.
namespace qvtest {

struct ButtonTexts {
    const char* name;
    QString tooltip;
    QString command;
};

inline QList<ButtonTexts> buttonTextsOfEveryKind()
{
    const QString all = QStringLiteral("TIP:a;CMD:b`BMPPATH:#Icons\\Tree.bmp;BMP:Separator;DLL:1;IDX:2;POS:3;"
                                       "KEY:k;MISSING:1;BAR:5;ROW:1;COL:1;SRC:BAR;");
    return {
        {"a command's name in the tooltip", QStringLiteral("see CMD:x"), QStringLiteral("REAL")},
        {"a semicolon in the tooltip", QStringLiteral("Zoom; fast"), QStringLiteral("ZOOMIN")},
        {"a library mark in the command", QStringLiteral("t"), QStringLiteral("{DLL:1;}X")},
        {"an index in the tooltip", QStringLiteral("see IDX:1 x"), QStringLiteral("Y")},
        {"every field name in the tooltip", all, QStringLiteral("LINE")},
        {"every field name in the command", QStringLiteral("Line"), all},
        {"a picture path in the command", QStringLiteral("Tree"), QStringLiteral("BMPPATH:#Icons\\Tree.bmp;")},
        {"field names at the start", QStringLiteral("KEY:k"), QStringLiteral("MISSING:1;POS:7;")},
        {"semicolons alone", QStringLiteral(";;"), QStringLiteral(";")},
        {"braces and semicolons in the command", QStringLiteral("Draw"),
            QStringLiteral("{|CMENU System\\Draw.mnc;}[b]ZOOM;;")},
        {"backticks", QStringLiteral("a`b"), QStringLiteral("A`B`")},
        {"a field name alone", QStringLiteral("CMD:"), QStringLiteral("CMD:")},
        {"colons and marks at the ends", QStringLiteral(":x`;"), QStringLiteral("`;:")},
        {"brackets", QStringLiteral("a[b"), QStringLiteral("]x[y]")},
        {"an empty command", QStringLiteral("Line"), QString()},
        {"an empty tooltip", QString(), QStringLiteral("LINE")},
        {"both empty", QString(), QString()},
    };
}

}  // namespace qvtest
