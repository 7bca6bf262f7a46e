/*
 * Tests the logic behind dropping onto a pool. DropFields::read takes the NAME:value; fields of a
 * drag's text, and kindOf maps the Shift (1), Ctrl (2) and Alt (4) bits to a kind of drop. decide
 * weighs the fields, those bits and a PoolState into a Decision: a Step, the index it acts on, the
 * text, title and style of a refusal's box, and the tooltip and command it would write. PoolState
 * uses 0 for no match and for no selection. The remaining slots check helpers for tag text, a file
 * dialog's result, file names and a size message, each on its own.
 */
#include "setspools/core/PoolDrop.h"

#include "services/core/ButtonTag.h"
#include "services/core/msgbox.h"

#include <QTest>

using namespace pooldrop;

Q_DECLARE_METATYPE(pooldrop::Step)

namespace {

QString dragOf(const QString& src, const QString& key, const QString& bmp = QString())
{
    ButtonTag t;
    // The rows' targets come from PoolState, not from this IDX.
    t.append(u"KEY", key).append(u"IDX", u"3").append(u"BMP", bmp.isEmpty() ? key : bmp);
    t.append(u"BMPPATH", QString(QStringLiteral("#Icons\\") + key + QStringLiteral(".bmp")));
    t.append(u"TIP", u"tip").append(u"CMD", u"CMD;[x];").append(u"SRC", src);
    return t.take();
}

}  // namespace

class TestPoolDrop : public QObject
{
    Q_OBJECT
private slots:
    void readsFields();
    void kinds_data();
    void kinds();
    void decisions_data();
    void decisions();
    void outsideRecordsAreCheckedForWhatTheyWrite_data();
    void outsideRecordsAreCheckedForWhatTheyWrite();
    void copyTextTag();
    void addIconsText();
    void chosenFiles_data();
    void chosenFiles();
    void names_data();
    void names();
    void tooLarge();
};

void TestPoolDrop::readsFields()
{
    // The source's value is upper-cased on reading, TIP reads as An arc once the two literals
    // join, and POS after the backtick is not among the fields checked.
    const DropFields f = DropFields::read(QStringLiteral("KEY:ARC;IDX:4;BAR:2;BMP:Arc;BMPPATH:#Icons\\Arc.bmp;TIP:An "
                                                         "arc;CMD:ARC;;`POS:203;SRC:bar;"));
    QCOMPARE(f.src, QStringLiteral("BAR"));
    QCOMPARE(f.key, QStringLiteral("ARC"));
    QCOMPARE(f.bmp, QStringLiteral("Arc"));
    QCOMPARE(f.bmpPath, QStringLiteral("#Icons\\Arc.bmp"));
    QCOMPARE(f.tip, QStringLiteral("An arc"));
    // The command ends at the backtick, semicolons and all.
    QCOMPARE(f.cmd, QStringLiteral("ARC;;"));
    QCOMPARE(f.idx, QStringLiteral("4"));
    QCOMPARE(f.bar, QStringLiteral("2"));
}

void TestPoolDrop::kinds_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("kind");
    // Only Shift alone means a picture drop and only Alt alone a text drop; Ctrl, and every pair
    // of keys, give a plain drop.
    QTest::newRow("none") << 0 << int(Kind::Plain);
    QTest::newRow("Shift") << 1 << int(Kind::ReplacePicture);
    QTest::newRow("Ctrl") << 2 << int(Kind::Plain);
    QTest::newRow("Shift+Ctrl") << 3 << int(Kind::Plain);
    QTest::newRow("Alt") << 4 << int(Kind::CopyText);
    QTest::newRow("Shift+Alt") << 5 << int(Kind::Plain);
    QTest::newRow("Ctrl+Alt") << 6 << int(Kind::Plain);
}

void TestPoolDrop::kinds()
{
    QFETCH(int, shift);
    QFETCH(int, kind);
    QCOMPARE(int(kindOf(shift)), kind);
}

void TestPoolDrop::decisions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("selectedKey");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    // Both drags carry the key NEW and differ only in SRC, which decides the refusal title and the
    // same-pool case.
    const QString bar = dragOf(QStringLiteral("BAR"), QStringLiteral("NEW"));
    const QString pool = dragOf(QStringLiteral("POOL"), QStringLiteral("NEW"));
    const QString none;
    // found is the index of the pool entry with the drag's key and selected is the selected index,
    // 0 meaning none in both; a new key is added whatever is selected.
    QTest::newRow("plain, new key: added") << bar << 0 << 0 << 2 << "OLD" << Step::Add << 0 << none << none;
    QTest::newRow("plain, Ctrl: added") << bar << 2 << 0 << 0 << "" << Step::Add << 0 << none << none;
    // With the key already there, a plain drop asks about overwriting that entry, index 5.
    QTest::newRow("plain, key there: overwrite question on it")
        << bar << 0 << 5 << 2 << "OLD" << Step::AskOverwrite << 5 << none << none;
    // A pool drag onto its own entry, or a pool picture whose key the pool lacks, does nothing.
    QTest::newRow("plain, pool to the same pool: nothing")
        << pool << 0 << 5 << 5 << "NEW" << Step::Nothing << 0 << none << none;
    QTest::newRow("plain, pool picture of a key not there: nothing")
        << pool << 0 << 0 << 1 << "OLD" << Step::Nothing << 0 << none << none;
    // Separator and Missing are refused whatever the drop kind, here with no keys and with Alt;
    // the match is exact in case, so separator is an ordinary picture.
    QTest::newRow("Separator refused") << dragOf(QStringLiteral("HOLD"), QStringLiteral("Separator")) << 0 << 0 << 0
                                       << "" << Step::Refuse << 0 << "'Separator' can't be added to a Pool"
                                       << "Can't Drop";
    QTest::newRow("Missing refused") << dragOf(QStringLiteral("HOLD"), QStringLiteral("Missing")) << 4 << 0 << 1 << "A"
                                     << Step::Refuse << 0 << "'Missing' can't be added to a Pool"
                                     << "Can't Drop";
    QTest::newRow("separator in lower case is a picture") << dragOf(QStringLiteral("BAR"), QStringLiteral("separator"))
                                                          << 0 << 0 << 0 << "" << Step::Add << 0 << none << none;
    // A picture drop whose key is already present is refused before the selection is looked at,
    // and the title depends on whether the drag came from a bar or from the pool.
    QTest::newRow("picture drop, key there: refused, whatever is selected")
        << bar << 1 << 5 << 2 << "OLD" << Step::Refuse << 0 << "NEW already exists in this pool"
        << "Can't Copy Icon";
    QTest::newRow("picture drop from the pool, key there: refused")
        << pool << 1 << 5 << 5 << "NEW" << Step::Refuse << 0 << "NEW already exists in this pool"
        << "Can't Copy Icon From Pool to Pool";
    // Without a match, a picture drop acts on the selection, and with no selection it does
    // nothing.
    QTest::newRow("picture drop on the selected picture")
        << bar << 1 << 0 << 2 << "OLD" << Step::AskReplacePicture << 2 << none << none;
    QTest::newRow("picture drop, nothing selected: nothing")
        << bar << 1 << 0 << 0 << "" << Step::Nothing << 0 << none << none;
    // A text drop ignores the match (found 5) and acts on the selection.
    QTest::newRow("text drop on the selected picture")
        << bar << 4 << 5 << 2 << "OLD" << Step::AskReplaceText << 2 << none << none;
    QTest::newRow("text drop, nothing selected: nothing")
        << bar << 4 << 0 << 0 << "" << Step::Nothing << 0 << none << none;
    // The selected key matches SEPARATOR and MISSING in any case; the message names them in
    // capitals and has no title.
    QTest::newRow("text drop on SEPARATOR refused")
        << bar << 4 << 0 << 1 << "Separator" << Step::Refuse << 0 << "Can't overwrite the SEPARATOR icon." << none;
    // A drag needs both a key and a picture to lead to any step, even a text drop, which writes no
    // picture.
    QTest::newRow("no key: nothing") << QStringLiteral("BMP:A;BMPPATH:#Icons\\A.bmp;SRC:BAR;") << 0 << 0 << 2 << "OLD"
                                     << Step::Nothing << 0 << none << none;
    QTest::newRow("a key and no picture: nothing")
        << QStringLiteral("KEY:A;TIP:t;") << 0 << 0 << 2 << "OLD" << Step::Nothing << 0 << none << none;
    QTest::newRow("words from another program, picture drop: nothing")
        << QStringLiteral("some words") << 1 << 0 << 2 << "OLD" << Step::Nothing << 0 << none << none;
    // A text-only drop of them would empty the selected picture's texts.
    QTest::newRow("words from another program, text drop: nothing")
        << QStringLiteral("some words") << 4 << 0 << 2 << "OLD" << Step::Nothing << 0 << none << none;
    QTest::newRow("a key and no picture, text drop: nothing")
        << QStringLiteral("KEY:A;TIP:t;CMD:c`") << 4 << 0 << 2 << "OLD" << Step::Nothing << 0 << none << none;
    QTest::newRow("text drop on MISSING refused")
        << bar << 4 << 0 << 1 << "missing" << Step::Refuse << 0 << "Can't overwrite the MISSING icon." << none;
}

void TestPoolDrop::decisions()
{
    QFETCH(QString, text);
    QFETCH(int, shift);
    QFETCH(int, found);
    QFETCH(int, selected);
    QFETCH(QString, selectedKey);
    QFETCH(Step, step);
    QFETCH(int, target);
    QFETCH(QString, message);
    QFETCH(QString, title);
    PoolState state;
    state.found = found;
    state.selected = selected;
    state.selectedKey = selectedKey;
    const Decision d = decide(DropFields::read(text), shift, state);
    QCOMPARE(d.step, step);
    // Rows expect target 0 and an empty text and title wherever they do not name them, so decide
    // must leave these unset.
    QCOMPARE(d.target, target);
    QCOMPARE(d.text, message);
    QCOMPARE(d.title, title);
}

// A record dropped from outside the program is checked for what its step writes into the
// pool (its picture's names, its texts, or both), before any question; a step that writes
// nothing asks nothing of it. The texts a step writes are made one line.
void TestPoolDrop::outsideRecordsAreCheckedForWhatTheyWrite_data()
{
    // Each row varies the picture path, the tooltip, whether the record is from outside, and the
    // drop situation, with the selected key fixed at OLD.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("selected");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("message");  // the Refuse step's box, "Bad Character" or "Bad Tooltip"
    QTest::addColumn<QString>("written");  // the tooltip the step writes

    const QString arrowPath = QStringLiteral("#Icons\\Arrow→Tree.bmp");
    const QString path = QStringLiteral("#Icons\\Arrow.bmp");
    // The refusal texts name the character and its code point, and for a path they name the whole
    // path.
    const QString pathRefusal = QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the file "
                                               "#Icons\\Arrow→Tree.bmp, and the files this name is saved in hold "
                                               "only Western European characters (Windows code page 1252).");
    const QString tipRefusal = QStringLiteral("\"→\" (U+2192) cannot be used: the files this text is saved in hold "
                                              "only Western European characters (Windows code page 1252).");
    const QString none;
    QTest::newRow("arrow in the path, added") << arrowPath << "arrow" << true << 0 << 0 << 2 << Step::Refuse
                                              << pathRefusal << none;
    // Ctrl gives a plain drop, and found 5 would ask about overwriting, but the path is refused
    // first.
    QTest::newRow("arrow in the path, Ctrl, before the overwrite question")
        << arrowPath << "arrow" << true << 2 << 5 << 2 << Step::Refuse << pathRefusal << none;
    QTest::newRow("arrow in the path, picture drop") << arrowPath << "arrow" << true << 1 << 0 << 2 << Step::Refuse
                                                     << pathRefusal << none;
    // A text drop writes no picture, so the bad path passes; with nothing selected it does
    // nothing, yet the decision still carries the tooltip.
    QTest::newRow("arrow in the path, text drop takes the texts")
        << arrowPath << "arrow" << true << 4 << 0 << 2 << Step::AskReplaceText << none << "arrow";
    QTest::newRow("arrow in the path, text drop with nothing selected: nothing")
        << arrowPath << "arrow" << true << 4 << 0 << 0 << Step::Nothing << none << "arrow";
    QTest::newRow("arrow in the tooltip, added") << path << "arrow →" << true << 0 << 0 << 2 << Step::Refuse
                                                 << tipRefusal << none;
    QTest::newRow("arrow in the tooltip, text drop") << path << "arrow →" << true << 4 << 0 << 2 << Step::Refuse
                                                     << tipRefusal << none;
    // A picture drop writes no texts, so the arrow in the tooltip passes unchanged.
    QTest::newRow("arrow in the tooltip, picture drop takes the picture")
        << path << "arrow →" << true << 1 << 0 << 2 << Step::AskReplacePicture << none << "arrow →";
    // ']' is refused in the tooltip for any step that writes texts; its message starts with a
    // quote, which the test uses to expect the title Bad Tooltip.
    QTest::newRow("']' in the tooltip, text drop") << path << "arrow]2" << true << 4 << 0 << 2 << Step::Refuse
                                                   << "']' cannot be used in a tooltip" << none;
    QTest::newRow("']' in the tooltip, overwrite") << path << "arrow]2" << true << 0 << 5 << 2 << Step::Refuse
                                                   << "']' cannot be used in a tooltip" << none;
    // Control characters from outside become blanks: the bell and the 0x1A byte each turn into one
    // space.
    QTest::newRow("bell and end-of-file mark in the tooltip, added")
        << path << "t\ai\x1Ap" << true << 0 << 0 << 0 << Step::Add << none << "t i p";
    QTest::newRow("bell in the tooltip, overwrite question")
        << path << "t\ai" << true << 0 << 5 << 0 << Step::AskOverwrite << none << "t i";
    // Accented letters are within the allowed characters and pass.
    QTest::newRow("Château, added") << QStringLiteral("#Icons\\Château.bmp") << "Größe" << true << 0 << 0 << 0
                                    << Step::Add << none << "Größe";
    // The program's own drags carry what it read from its files, as they are.
    QTest::newRow("own drag, a bell kept") << path << "t\ai" << false << 0 << 0 << 0 << Step::Add << none << "t\ai";
}

void TestPoolDrop::outsideRecordsAreCheckedForWhatTheyWrite()
{
    QFETCH(QString, path);
    QFETCH(QString, tip);
    QFETCH(bool, outside);
    QFETCH(int, shift);
    QFETCH(int, found);
    QFETCH(int, selected);
    QFETCH(Step, step);
    QFETCH(QString, message);
    QFETCH(QString, written);
    ButtonTag t;
    // The record carries BAR and IDX but no SRC, and fromOutside is then set by hand so that each
    // row chooses it.
    t.append(u"BAR", u"3").append(u"IDX", u"99").append(u"KEY", u"ARR").append(u"BMPPATH", path);
    t.append(u"TIP", tip).append(u"CMD", u"ARR");
    DropFields drop = DropFields::read(t.text());
    drop.fromOutside = outside;
    PoolState state;
    state.found = found;
    state.selected = selected;
    state.selectedKey = QStringLiteral("OLD");
    const Decision d = decide(drop, shift, state);
    QCOMPARE(d.step, step);
    QCOMPARE(d.text, message);
    if (step == Step::Refuse) {
        // Every refusal here is an information box, titled by the kind of check that failed.
        QCOMPARE(d.title, message.startsWith(u'\'') ? QStringLiteral("Bad Tooltip") : QStringLiteral("Bad Character"));
        QCOMPARE(d.style, int(modPrompt::vbInformation));
    } else {
        // A step that is not a refusal writes the checked tooltip and the command unchanged.
        QCOMPARE(d.tip, written);
        QCOMPARE(d.cmd, QStringLiteral("ARR"));
    }
}

void TestPoolDrop::copyTextTag()
{
    const QString tag = QStringLiteral("IDX:2;KEY:A;TIP:old;CMD:OLD;;`ROW:1;COL:2;BMP:A;BMPPATH:#Icons\\A.bmp;DLL:0;");
    // Only TIP, and the command up to the backtick with its old semicolons, are replaced; every
    // other field keeps its place and value.
    const QString after = tagWithText(tag, QStringLiteral("new tip"), QStringLiteral("NEW;[1];"));
    QCOMPARE(
        after, QStringLiteral("IDX:2;KEY:A;TIP:new tip;CMD:NEW;[1];`ROW:1;COL:2;BMP:A;BMPPATH:#Icons\\A.bmp;DLL:0;"));
}

void TestPoolDrop::addIconsText()
{
    // The tooltip is empty and SRC is Add as written; reading it back gives ADD, the same
    // upper-casing as for bar.
    QCOMPARE(addIconsDropText(QStringLiteral("Arc"), QStringLiteral("#Icons\\Arc.bmp")),
        QStringLiteral("KEY:Arc;TIP:;SRC:Add;BMP:Arc;BMPPATH:#Icons\\Arc.bmp;"));
    const DropFields f = DropFields::read(addIconsDropText(QStringLiteral("Arc"), QStringLiteral("#Icons\\Arc.bmp")));
    QCOMPARE(f.src, QStringLiteral("ADD"));
    QCOMPARE(f.tip, QString());
}

void TestPoolDrop::chosenFiles_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    const QChar nul(0);
    // Cancel gives an empty string, which yields no folder and no files.
    QTest::newRow("cancel") << QString() << QString() << QStringList();
    // A single choice is a whole path: the folder is what comes before the last backslash, and
    // that backslash is kept for a drive root.
    QTest::newRow("one file") << "C:\\Pics\\a.bmp"
                              << "C:\\Pics" << QStringList{QStringLiteral("a.bmp")};
    QTest::newRow("one file at a drive root") << "C:\\a.bmp"
                                              << "C:\\" << QStringList{QStringLiteral("a.bmp")};
    // Several choices come as NUL-separated parts, the folder first and then the names in the
    // dialog's order, blanks kept.
    QTest::newRow("several, in the dialog's order")
        << QString(QStringLiteral("C:\\Pics") + nul + u"b.bmp" + nul + u"a.bmp" + nul + u"c d.bmp") << "C:\\Pics"
        << QStringList{QStringLiteral("b.bmp"), QStringLiteral("a.bmp"), QStringLiteral("c d.bmp")};
}

void TestPoolDrop::chosenFiles()
{
    QFETCH(QString, result);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    const ChosenFiles c = splitChosenFiles(result);
    QCOMPARE(c.folder, folder);
    QCOMPARE(c.files, files);
}

void TestPoolDrop::names_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("bmp") << "Arc.bmp"
                         << "Arc";
    // Only the last extension is removed, and a name with no dot is returned as is.
    QTest::newRow("two dots") << "a.b.bmp"
                              << "a.b";
    QTest::newRow("no dot") << "Arc"
                            << "Arc";
}

void TestPoolDrop::names()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(nameWithoutExtension(file), name);
}

void TestPoolDrop::tooLarge()
{
    // The message joins folder and file with a backslash, writes the size with thousands commas,
    // and puts a blank line between them with two CRLFs.
    QCOMPARE(tooLargeText(QStringLiteral("C:\\Pics"), QStringLiteral("big.bmp"), 1234567),
        QStringLiteral("C:\\Pics\\big.bmp\r\n\r\nat 1,234,567 bytes this file is too large, and will not be added to "
                       "the pool."));
}

QTEST_GUILESS_MAIN(TestPoolDrop)
#include "tst_pooldrop.moc"
