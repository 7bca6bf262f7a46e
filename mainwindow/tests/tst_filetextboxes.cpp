// The one-line boxes whose text goes into a file, given what a user brings from elsewhere.
// A character the host's code page cannot hold, typed, pasted or dropped from another
// program, is refused as it enters: one box names it and the box keeps the text it had. A
// pasted or dropped line break, tab or other control character becomes a blank, and Ctrl+Z
// takes such a paste back as any other. The file written afterwards (the set's menu file,
// the ALL pool's file, the command list, the script list, the settings file, a saved pool's
// name) holds what the box shows. A character that would end the box's text in its line
// ("]" after a tooltip, "{" and "}" around a right-click part) is taken out of the entry with
// the box's own box, and the file reads back as the box shows. Characters the code page holds
// are kept as typed, and a line read from a file is written back as it was.
#include "keyboarddesk.h"
#include "scriptlistwindows.h"
#include "textentry.h"

#include "buttonedit/core/commandparts.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "commands/frmScriptCommandsList.h"
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "platform/textfile.h"
#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kAll = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");
const QString kCommands = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");
const QString kScripts = QStringLiteral("C:\\Quorvane\\Cmd\\scripts.qsc");
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
const QString kPools = QStringLiteral("C:\\Quorvane\\Pools");

QByteArray cp(const QString& s) { return plat::toCp1252(s); }

// The line of a file that starts with head, without its line end.
QByteArray lineStarting(const QByteArray& bytes, const QByteArray& head)
{
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith(head))
            return line.endsWith('\r') ? line.chopped(1) : line;
    return QByteArray();
}

// The program on the demo host with the City set and the ALL pool, the command list of the
// fixture and a picture list for Add Application; each dialog a route opens is answered by
// the route.
struct Desk : KeyboardDesk {
    QHash<QString, std::function<void(QDialog&)>> dialogs;

    explicit Desk(const std::function<void(const qvtest::ProgramFolder&)>& more = {})
        : KeyboardDesk([&more](const qvtest::ProgramFolder& folder) {
              folder.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "_Arrow:Arrow,0\r\n");
              if (more)
                  more(folder);
          })
    {
        // The City set chosen as the current set: a save writes city.mnu.
        QTest::mouseClick(form->strips().setStrip->button(0), Qt::LeftButton);
        QCOMPARE(giCurSet, qint16(0));
        prompts.onModal = [this](QDialog& dlg) {
            const auto handler = dialogs.value(dlg.objectName());
            if (handler)
                handler(dlg);
            return 0;
        };
    }
    ~Desk() { closeScriptListWindows(); }

    static void click(QDialog& dlg, const char* button)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    void trigger(const char* action) const { child<QAction>(QString::fromLatin1(action))->trigger(); }

    void saveSet()
    {
        dialogs[QStringLiteral("frmSaveIconBarSet")] = [](QDialog& dlg) { click(dlg, "cmdOK"); };
        trigger("mnuSaveSet");
    }
    // The Compass Rose, bar 3's first button (#300 in city.mnu).
    void chooseCompass() const
    {
        bar(3)->focusElement(1, false);
        QCOMPARE(box("txtPosition")->text(), QStringLiteral("300"));
    }
    int towerIndex() const
    {
        ImageView* view = form->pools().PoolImageView;
        for (int i = 1; i <= view->ImageCount(); ++i)
            if (view->sGetImgKey(i).compare(QLatin1String("TOWER"), Qt::CaseInsensitive) == 0)
                return i;
        return 0;
    }
    GridView* commandGrid() const { return form->commands().panel()->sprCommands; }
    // The command builder open, and the place of the LINE command's tooltip cell.
    QRect lineTooltipCell() const
    {
        if (!form->commands().shown())
            QTest::mouseClick(child<QPushButton>(QStringLiteral("chkCommands")), Qt::LeftButton);
        Spread& spr = form->commands().sprCommands();
        for (int r = 1; r <= spr.MaxRows(); ++r)
            if (spr.GetText(2, r) == QLatin1String("LINE")) {
                const QModelIndex i = spr.model().index(r - 1, 2);
                commandGrid()->scrollTo(i);
                return commandGrid()->visualRect(i);
            }
        return QRect();
    }
    // The editor a double-click opens in a grid's cell.
    static QLineEdit* openCell(GridView* grid, const QRect& cell)
    {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
};

// What a route does in a dialog: the entry into its box (emptied first where the program
// fills it with a text of its own), then its button.
std::function<void(QDialog&)> inDialog(
    const std::function<void(QLineEdit&)>& entry, const char* box, const char* button, bool emptied = false)
{
    return [&entry, box, button, emptied](QDialog& dlg) {
        auto* into = dlg.findChild<QLineEdit*>(QString::fromLatin1(box));
        if (emptied) {
            into->setFocus(Qt::OtherFocusReason);
            into->selectAll();
            QTest::keyClick(into, Qt::Key_Backspace);
        }
        entry(*into);
        Desk::click(dlg, button);
    };
}

// The Compass Rose's line in the saved set, and the line the tooltip and command make.
std::pair<QByteArray, QByteArray> compassLine(Desk& d, const QByteArray& tooltip, const QByteArray& command)
{
    return {lineStarting(d.pf.readFile(kCity), "#300,"), "#300,#Icons\\Compass.bmp:[" + tooltip + "]" + command + ";"};
}

// The whole command list, and the list with LINE's tooltip.
std::pair<QByteArray, QByteArray> commandList(Desk& d, const QString& tooltip)
{
    return {d.pf.readFile(kCommands), cp(tooltip) + "`LINE`Draw:Lines`user\r\nArc`ARC`none`\r\n"};
}

// A box whose text goes into a file: how the user reaches it and how the file is written.
// open brings the box up, hands it to entry (the entry made, once the route's own text is
// typed) and writes the file as the program does; written gives, for the text the box
// should hold, what the file holds and what it should hold.
struct Route {
    const char* name;
    // Typed before the entry (into a box that starts empty, so the file shows the entry's
    // neighbours as well); the entry goes before the seed's last suffixLength characters.
    QString seed;
    int suffixLength = 0;
    // At most three letters (Add Application's name).
    bool shortBox = false;
    std::function<void(Desk&, const std::function<void(QLineEdit&)>& entry)> open;
    // The file's part that holds the box's text: (written, expected).
    std::function<std::pair<QByteArray, QByteArray>(Desk&, const QString& text)> written;
    // What the file's own reader gives back for the box's text, where a table asks.
    std::function<QString(Desk&)> readBack = {};
};

// The Compass Rose's line in the saved set as the set reader cuts it.
menufile::ButtonLine compassRead(Desk& d)
{
    return menufile::cutButtonLine(plat::fromCp1252(lineStarting(d.pf.readFile(kCity), "#300,")));
}

// The right-click box's text and its popup editor's: the set's line, and the right-click part
// the reader gives back.
std::pair<QByteArray, QByteArray> rightClickWritten(Desk& d, const QString& text)
{
    return compassLine(d, "Compass Rose", "{" + cp(text) + ";}COMPASS");
}

QString rightClickRead(Desk& d) { return modFrmMain::sGetRightClickCommandPart(compassRead(d).command); }

void pressSplit(Desk& d)
{
    QTest::mouseClick(d.child<QPushButton>(QStringLiteral("cmdSplitCommandLines")), Qt::LeftButton);
}

const std::vector<Route>& routes()
{
    static const std::vector<Route> all = {
        {"tooltip of a bar button", QString(), 0, false,
            [](Desk& d, const auto& entry) {
                d.chooseCompass();
                entry(*d.box("txtTooltip"));
                d.saveSet();
            },
            [](Desk& d, const QString& text) { return compassLine(d, cp(text), "COMPASS"); },
            [](Desk& d) { return compassRead(d).tooltip; }},
        {"command of a bar button", QString(), 0, false,
            [](Desk& d, const auto& entry) {
                d.chooseCompass();
                entry(*d.box("txtCommand"));
                d.saveSet();
            },
            [](Desk& d, const QString& text) { return compassLine(d, "Compass Rose", cp(text)); }},
        {"right-click box in split mode", QStringLiteral("R"), 0, false,
            [](Desk& d, const auto& entry) {
                pressSplit(d);
                d.chooseCompass();
                entry(*d.box("txtCommand2"));
                d.saveSet();
                pressSplit(d);
            },
            rightClickWritten, rightClickRead},
        {"popup editor of the right-click box", QStringLiteral("R"), 0, false,
            [](Desk& d, const auto& entry) {
                pressSplit(d);
                d.chooseCompass();
                d.dialogs[QStringLiteral("frmPopupText")] = inDialog(entry, "txtPopup", "cmdClose");
                QLineEdit* command2 = d.box("txtCommand2");
                command2->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(command2, Qt::Key_F2, Qt::ShiftModifier);
                d.saveSet();
                pressSplit(d);
            },
            rightClickWritten, rightClickRead},
        {"tooltip of an ALL pool picture", QStringLiteral("Top"), 0, false,
            [](Desk& d, const auto& entry) {
                ImageView* view = d.form->pools().PoolImageView;
                const int tower = d.towerIndex();
                view->setSelectedIndex(tower);
                entry(*d.box("txtTooltip"));
                // Another picture: the pool's file is written.
                view->setSelectedIndex(tower == 1 ? 2 : 1);
            },
            [](Desk& d, const QString& text) {
                return std::pair<QByteArray, QByteArray>{lineStarting(d.pf.readFile(kAll), "_#Icons\\Tower.bmp:"),
                    "_#Icons\\Tower.bmp:[" + cp(text) + "]TOWER;"};
            },
            [](Desk& d) {
                return poolfile::splitRecord(plat::fromCp1252(lineStarting(d.pf.readFile(kAll), "_#Icons\\Tower.bmp:")))
                    .tooltip;
            }},
        {"popup editor of the command box", QString(), 0, false,
            [](Desk& d, const auto& entry) {
                d.chooseCompass();
                d.dialogs[QStringLiteral("frmPopupText")] = inDialog(entry, "txtPopup", "cmdClose");
                QLineEdit* command = d.box("txtCommand");
                command->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(command, Qt::Key_F2, Qt::ShiftModifier);
                d.saveSet();
            },
            [](Desk& d, const QString& text) { return compassLine(d, "Compass Rose", cp(text)); }},
        {"command builder cell", QString(), 0, false,
            [](Desk& d, const auto& entry) {
                QLineEdit* editor = Desk::openCell(d.commandGrid(), d.lineTooltipCell());
                QVERIFY(editor);
                entry(*editor);
                QTest::keyClick(editor, Qt::Key_Return);
                // The view takes an editor's text once the key is done with.
                QCoreApplication::processEvents();
            },
            [](Desk& d, const QString& text) { return commandList(d, text); }},
        {"popup editor of a command builder cell", QString(), 0, false,
            [](Desk& d, const auto& entry) {
                const QRect cell = d.lineTooltipCell();
                d.dialogs[QStringLiteral("frmPopupText")] = inDialog(entry, "txtPopup", "cmdClose");
                QTest::mouseClick(d.commandGrid()->viewport(), Qt::RightButton, {}, cell.center());
            },
            [](Desk& d, const QString& text) { return commandList(d, text); }},
        {"script list cell", QString(), 0, false,
            [](Desk& d, const auto& entry) {
                d.trigger("mnuScriptCommandsList");
                frmScriptCommandsList* list = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* shown = qobject_cast<frmScriptCommandsList*>(w); shown && shown->isVisible())
                        list = shown;
                QVERIFY(list);
                QVERIFY(QTest::qWaitForWindowExposed(list));
                Spread& spr = list->spread();
                spr.setMaxRows(1);
                const QStringList row{QStringLiteral("1"), QStringLiteral("Tower"), QStringLiteral("A tower"),
                    QStringLiteral("Draw"), QStringLiteral("Symbols"), QStringLiteral("0"), QStringLiteral("1"),
                    QStringLiteral("#Scripts\\Tower")};
                for (int c = 1; c <= row.size(); ++c)
                    spr.SetText(c, 1, row.at(c - 1));
                auto* grid = list->findChild<GridView*>(QStringLiteral("sprCmds"));
                const QRect cell = grid->visualRect(spr.model().index(0, 1));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QCoreApplication::processEvents();
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                QVERIFY(editor);
                entry(*editor);
                QTest::keyClick(editor, Qt::Key_Return);
                QCoreApplication::processEvents();
                QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdSaveList")), Qt::LeftButton);
            },
            [](Desk& d, const QString& text) {
                const QByteArray file = d.pf.readFile(kScripts);
                return std::pair<QByteArray, QByteArray>{
                    file, "1`" + cp(text) + "`A tower`Draw`Symbols`0`#Scripts\\Tower`1`\r\n"};
            }},
        {"Add Application's name", QString(), 0, true,
            [](Desk& d, const auto& entry) {
                d.dialogs[QStringLiteral("frmAddApp")] = inDialog(entry, "txtAppName", "cmdAdd", true);
                d.trigger("mnuAddApplication");
            },
            [](Desk& d, const QString&) {
                // No name the box can hold here is one of letters and digits: nothing is added.
                QByteArrayList apps;
                for (const QByteArray& line : d.pf.readFile(kIni).split('\n'))
                    if (line.startsWith("IconPool"))
                        apps << line.trimmed();
                return std::pair<QByteArray, QByteArray>{
                    apps.join('|'), QByteArray("IconPoolCity=city.mnu|IconPoolCC2=fcw32.mnu")};
            }},
        {"Scan File Exclusion List's name", QStringLiteral("x.mnu"), 0, false,
            [](Desk& d, const auto& entry) {
                d.dialogs[QStringLiteral("frmExlusionList")] = inDialog(entry, "txtAddFile", "cmdAddFile");
                d.trigger("mnuScanFileExclusionList");
            },
            [](Desk& d, const QString& text) {
                return std::pair<QByteArray, QByteArray>{
                    lineStarting(d.pf.readFile(kIni), "ScanExclusionList="), "ScanExclusionList=" + cp(text.trimmed())};
            }},
        {"Save Custom Icon Pool's file name", QStringLiteral("Mine.pool"), 5, false,
            [](Desk& d, const auto& entry) {
                d.dialogs[QStringLiteral("frmSaveIconPool")] = inDialog(entry, "txtPath", "cmdOK", true);
                d.trigger("mnuSavePool");
            },
            [](Desk& d, const QString& text) {
                const QStringList saved
                    = QDir(d.pf.nativeOf(kPools)).entryList({QStringLiteral("*.pool")}, QDir::Files);
                return std::pair<QByteArray, QByteArray>{saved.join(u'|').toUtf8(), text.toUtf8()};
            }},
    };
    return all;
}

struct Entry {
    const char* name;
    Way way;
    QString text;
    // What the box holds after it, behind its text before; the character it names when the
    // entry is refused.
    QString kept;
    QString named;
    bool fitsShortBox = true;
    // The box's own rule's box ("title: text"), for an entry that rule changes.
    QString ruleBox = QString();
};

const QString kArrow = QString(QChar(0x2192));
const QString kCheck = QString(QChar(0x2713));

const std::vector<Entry>& refusedOrFlattened()
{
    static const std::vector<Entry> all = {
        {"typed arrow", Way::Typed, kArrow, QString(), kArrow},
        {"pasted text with an arrow", Way::Pasted,
            QStringLiteral("Road ") + kArrow + QStringLiteral(" North ") + kCheck, QString(), kArrow, false},
        {"dropped check mark", Way::Dropped, kCheck, QString(), kCheck},
        {"pasted line break and tab", Way::Pasted, QStringLiteral("Ci\r\nrc\tle"), QStringLiteral("Ci rc le"),
            QString(), false},
        {"pasted line break", Way::Pasted, QStringLiteral("a\nb"), QStringLiteral("a b"), QString()},
        {"pasted tab", Way::Pasted, QStringLiteral("a\tb"), QStringLiteral("a b"), QString()},
        {"dropped line break", Way::Dropped, QStringLiteral("a\rb"), QStringLiteral("a b"), QString()},
        {"pasted SUB and BEL", Way::Pasted, QStringLiteral("K\u001AL\u0007M"), QStringLiteral("K L M"), QString(),
            false},
        {"pasted NUL", Way::Pasted, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a b"),
            QString()},
        {"pasted ESC and DEL", Way::Pasted, QStringLiteral("a\u001Bb\u007Fc"), QStringLiteral("a b c"), QString(),
            false},
        {"pasted C1 control at a byte the code page leaves undefined", Way::Pasted, QStringLiteral("a\u0081b"),
            QStringLiteral("a b"), QString()},
        {"dropped BEL", Way::Dropped, QStringLiteral("a\u0007b"), QStringLiteral("a b"), QString()},
        {"SUB from an input method", Way::Committed, QStringLiteral("a\u001Ab"), QStringLiteral("a b"), QString()},
    };
    return all;
}

const std::vector<Entry>& heldCharacters()
{
    static const std::vector<Entry> all = {
        {"typed", Way::Typed, QStringLiteral("Château Größe €"), QStringLiteral("Château Größe €"), QString()},
        {"pasted", Way::Pasted, QStringLiteral("Château Größe €"), QStringLiteral("Château Größe €"), QString()},
        {"dropped", Way::Dropped, QStringLiteral("Château Größe €"), QStringLiteral("Château Größe €"), QString()},
    };
    return all;
}

// Texts and bytes in a failure message, control characters visible.
QString shownText(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
            ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
            : QString(c);
    return u'"' + out + u'"';
}

QString shownBytes(const QByteArray& bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += b >= 0x20 && b < 0x7F ? QString(QLatin1Char(c))
                                     : QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return u'"' + out + u'"';
}

QString expectedMessage(const QString& character, const char* point)
{
    return QLatin1Char('"') + character + QStringLiteral("\" (") + QLatin1String(point)
        + QStringLiteral(") cannot be used: the files this text is saved in hold only Western European characters "
                         "(Windows code page 1252).");
}

void addRows(const std::vector<Entry>& entries)
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("entry");
    for (int r = 0; r < int(routes().size()); ++r)
        for (int e = 0; e < int(entries.size()); ++e) {
            const Route& route = routes()[size_t(r)];
            const Entry& entry = entries[size_t(e)];
            // Add Application's name takes three letters and digits: only what fits.
            if (route.shortBox && (!entry.fitsShortBox || &entries == &heldCharacters()))
                continue;
            QTest::addRow("%s, %s", route.name, entry.name) << r << e;
        }
}

// Enters the entry through the route and checks the box it shows, the box's text and the
// file written afterwards.
void check(const Route& route, const Entry& entry)
{
    Desk d;
    QString before;
    int at = 0;
    QString after;
    QList<modPrompt::MsgBoxCall> shown;
    bool entered = false;
    route.open(d, [&](QLineEdit& box) {
        entered = true;
        box.setFocus(Qt::OtherFocusReason);
        box.end(false);
        QTest::keyClicks(&box, route.seed);
        box.cursorBackward(false, route.suffixLength);
        before = box.text();
        at = box.cursorPosition();
        d.prompts.boxes.clear();
        enter(box, entry.way, entry.text);
        shown = d.prompts.boxes;
        after = box.text();
    });
    QVERIFY2(entered, "the box was not reached");
    if (QTest::currentTestFailed())
        return;
    const QString expected = before.left(at) + entry.kept + before.mid(at);
    // Every fault of the row, so that a row that fails says all it does.
    QStringList faults;
    QStringList boxes;
    for (const modPrompt::MsgBoxCall& b : shown)
        boxes << b.title + QStringLiteral(": ") + b.text;
    QStringList wantedBoxes;
    if (!entry.named.isEmpty())
        wantedBoxes << QStringLiteral("Bad Character: ")
                + expectedMessage(entry.named, entry.named == kArrow ? "U+2192" : "U+2713");
    if (!entry.ruleBox.isEmpty())
        wantedBoxes << entry.ruleBox;
    if (boxes != wantedBoxes)
        faults << QStringLiteral("boxes shown [%1], expected [%2]").arg(boxes.join(u'|'), wantedBoxes.join(u'|'));
    if (after != expected)
        faults << QStringLiteral("the box holds %1, expected %2").arg(shownText(after), shownText(expected));
    const auto [written, wanted] = route.written(d, expected);
    if (written != wanted)
        faults << QStringLiteral("the file holds %1, expected %2").arg(shownBytes(written), shownBytes(wanted));
    if (route.readBack) {
        if (const QString read = route.readBack(d); read != expected)
            faults
                << QStringLiteral("the file reads back as %1, expected %2").arg(shownText(read), shownText(expected));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

const Route& routeNamed(const char* name)
{
    const auto r = std::find_if(
        routes().begin(), routes().end(), [&](const Route& one) { return qstrcmp(one.name, name) == 0; });
    Q_ASSERT(r != routes().end());
    return *r;
}

// The characters that end a box's text in its line: a tooltip ends at the first "]" of a
// menu or pool line, and at a backtick in the master command list the command scan takes it
// into; a right-click part at the first "}" after the command's first "{". Typed, pasted or
// dropped, each is taken out of the entry with the box's own box (one for both of the
// tooltip's), the rest of the entry goes in, and the file holds and reads back what the box
// shows.
struct SeparatorRow {
    const char* route;
    const char* name;
    Entry entry;
};

const QString kTooltipEnd = QStringLiteral("Bad Tooltip: ']' cannot be used in a tooltip");
const QString kTooltipBacktick
    = QStringLiteral("A backtick (`) cannot be used in a tooltip: the command lists use it to separate their fields.");
QString braceBox(const char* brace)
{
    return QStringLiteral("Bad Right-Click Command: '") + QLatin1String(brace)
        + QStringLiteral("' cannot be used in a right-click command");
}

const std::vector<SeparatorRow>& separators()
{
    static const std::vector<SeparatorRow> all = {
        {"tooltip of a bar button", "typed ]",
            {"", Way::Typed, QStringLiteral("]"), QString(), QString(), true, kTooltipEnd}},
        {"tooltip of a bar button", "pasted ]",
            {"", Way::Pasted, QStringLiteral("x]y]"), QStringLiteral("xy"), QString(), true, kTooltipEnd}},
        {"tooltip of a bar button", "dropped ]",
            {"", Way::Dropped, QStringLiteral("]x]y"), QStringLiteral("xy"), QString(), true, kTooltipEnd}},
        {"tooltip of an ALL pool picture", "pasted ]",
            {"", Way::Pasted, QStringLiteral("x]y"), QStringLiteral("xy"), QString(), true, kTooltipEnd}},
        {"tooltip of an ALL pool picture", "dropped ]",
            {"", Way::Dropped, QStringLiteral("x]y"), QStringLiteral("xy"), QString(), true, kTooltipEnd}},
        {"tooltip of a bar button", "typed backtick",
            {"", Way::Typed, QStringLiteral("x`y"), QStringLiteral("xy"), QString(), true,
                QStringLiteral("Bad Tooltip: ") + kTooltipBacktick}},
        {"tooltip of a bar button", "pasted backticks",
            {"", Way::Pasted, QStringLiteral("Mountains`X`"), QStringLiteral("MountainsX"), QString(), true,
                QStringLiteral("Bad Tooltip: ") + kTooltipBacktick}},
        {"tooltip of a bar button", "dropped backtick",
            {"", Way::Dropped, QStringLiteral("`x"), QStringLiteral("x"), QString(), true,
                QStringLiteral("Bad Tooltip: ") + kTooltipBacktick}},
        {"tooltip of a bar button", "pasted ] and backtick",
            {"", Way::Pasted, QStringLiteral("x]`y"), QStringLiteral("xy"), QString(), true,
                kTooltipEnd + QStringLiteral("\r\n") + kTooltipBacktick}},
        {"tooltip of an ALL pool picture", "typed backtick",
            {"", Way::Typed, QStringLiteral("`"), QString(), QString(), true,
                QStringLiteral("Bad Tooltip: ") + kTooltipBacktick}},
        {"tooltip of an ALL pool picture", "pasted backtick",
            {"", Way::Pasted, QStringLiteral("x`y"), QStringLiteral("xy"), QString(), true,
                QStringLiteral("Bad Tooltip: ") + kTooltipBacktick}},
        {"tooltip of an ALL pool picture", "dropped backtick",
            {"", Way::Dropped, QStringLiteral("x`y"), QStringLiteral("xy"), QString(), true,
                QStringLiteral("Bad Tooltip: ") + kTooltipBacktick}},
        {"right-click box in split mode", "typed }",
            {"", Way::Typed, QStringLiteral("x}y"), QStringLiteral("xy"), QString(), true, braceBox("}")}},
        {"right-click box in split mode", "typed {",
            {"", Way::Typed, QStringLiteral("x{y"), QStringLiteral("xy"), QString(), true, braceBox("{")}},
        {"right-click box in split mode", "pasted {}",
            {"", Way::Pasted, QStringLiteral("{}x"), QStringLiteral("x"), QString(), true, braceBox("{")}},
        {"right-click box in split mode", "pasted }",
            {"", Way::Pasted, QStringLiteral("a;}b"), QStringLiteral("a;b"), QString(), true, braceBox("}")}},
        {"right-click box in split mode", "dropped }",
            {"", Way::Dropped, QStringLiteral("x}y"), QStringLiteral("xy"), QString(), true, braceBox("}")}},
        {"popup editor of the right-click box", "typed }",
            {"", Way::Typed, QStringLiteral("x}y"), QStringLiteral("xy"), QString(), true, braceBox("}")}},
        {"popup editor of the right-click box", "pasted {",
            {"", Way::Pasted, QStringLiteral("x{y"), QStringLiteral("xy"), QString(), true, braceBox("{")}},
    };
    return all;
}

// A command goes into the master command list (the command scan reads it out of the set's
// lines), whose fields a backtick separates. Typed, pasted or dropped into the command box,
// the right-click box or the popup editor of either, an entry holding one is refused whole
// with the command grid's box (a typed backtick is the entry of its own key), and the line
// holds the command as the box shows it.
const QString kBacktickBox = QStringLiteral(
    "Bad Character: A backtick (`) cannot be used in a command: the command lists use it to separate their fields.");

const std::vector<SeparatorRow>& backticks()
{
    static const std::vector<SeparatorRow> all = {
        {"command of a bar button", "typed",
            {"", Way::Typed, QStringLiteral("x`y"), QStringLiteral("xy"), QString(), true, kBacktickBox}},
        {"command of a bar button", "pasted",
            {"", Way::Pasted, QStringLiteral("x`y"), QString(), QString(), true, kBacktickBox}},
        {"command of a bar button", "dropped",
            {"", Way::Dropped, QStringLiteral("`x"), QString(), QString(), true, kBacktickBox}},
        {"popup editor of the command box", "typed",
            {"", Way::Typed, QStringLiteral("x`"), QStringLiteral("x"), QString(), true, kBacktickBox}},
        {"popup editor of the command box", "pasted",
            {"", Way::Pasted, QStringLiteral("x`y"), QString(), QString(), true, kBacktickBox}},
        {"right-click box in split mode", "pasted",
            {"", Way::Pasted, QStringLiteral("x`y"), QString(), QString(), true, kBacktickBox}},
        {"right-click box in split mode", "pasted with a brace",
            {"", Way::Pasted, QStringLiteral("x}`y"), QString(), QString(), true, kBacktickBox}},
        {"popup editor of the right-click box", "dropped",
            {"", Way::Dropped, QStringLiteral("x`y"), QString(), QString(), true, kBacktickBox}},
    };
    return all;
}

void addRows(const std::vector<SeparatorRow>& rows)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(rows.size()); ++i)
        QTest::addRow("%s, %s", rows[size_t(i)].route, rows[size_t(i)].name) << i;
}

void check(const SeparatorRow& row) { check(routeNamed(row.route), row.entry); }

}  // namespace

class TestFileTextBoxes : public QObject
{
    Q_OBJECT
private slots:
    void refusedOrFlattenedAsItEnters_data() { addRows(refusedOrFlattened()); }
    void refusedOrFlattenedAsItEnters()
    {
        QFETCH(int, route);
        QFETCH(int, entry);
        check(routes()[size_t(route)], refusedOrFlattened()[size_t(entry)]);
    }

    void heldCharactersAreKept_data() { addRows(heldCharacters()); }
    void heldCharactersAreKept()
    {
        QFETCH(int, route);
        QFETCH(int, entry);
        check(routes()[size_t(route)], heldCharacters()[size_t(entry)]);
    }

    void aSeparatorOfTheLineIsTakenOut_data() { addRows(separators()); }
    void aSeparatorOfTheLineIsTakenOut()
    {
        QFETCH(int, row);
        check(separators()[size_t(row)]);
    }

    void aBacktickInACommandIsRefused_data() { addRows(backticks()); }
    void aBacktickInACommandIsRefused()
    {
        QFETCH(int, row);
        check(backticks()[size_t(row)]);
    }

    void aCommandSplitModeCannotTakeApartIsKeptWhole();

    void readLinesAreWrittenBackAsTheyWere_data();
    void readLinesAreWrittenBackAsTheyWere();

    void undoTakesBackAPasteTheCheckChangedOrRefused_data();
    void undoTakesBackAPasteTheCheckChangedOrRefused();

    void aPasteAfterTheBoxsOwnRefusalIsTaken_data();
    void aPasteAfterTheBoxsOwnRefusalIsTaken();
};

// A command with a right-click part, "{}x" pasted at its end with split mode off: split mode
// shows the command whole (its parts would lose "PATH;RIVER{}"), the Right-Click box empty and
// locked. A letter typed into the Command box and the set saved, the line holds the whole
// command with the letter, and the set's reader gives it back.
void TestFileTextBoxes::aCommandSplitModeCannotTakeApartIsKeptWhole()
{
    const QByteArray river = "{|CMENU System\\Draw.mnc;}PATH;RIVER";
    Desk d([&river](const qvtest::ProgramFolder& pf) {
        QByteArray bytes = pf.readFile(kCity);
        const QByteArray old = lineStarting(bytes, "#300,");
        const QByteArray line = "#300,#Icons\\Compass.bmp:[Compass Rose]" + river + ";";
        pf.writeFile(kCity, bytes.replace(old, line));
    });
    d.chooseCompass();
    QLineEdit* command = d.box("txtCommand");
    QLineEdit* right = d.box("txtCommand2");
    QCOMPARE(command->text(), QString::fromLatin1(river));
    command->setFocus(Qt::OtherFocusReason);
    command->end(false);
    enter(*command, Way::Pasted, QStringLiteral("{}x"));
    const QString pasted = QString::fromLatin1(river) + QStringLiteral("{}x");
    QCOMPARE(command->text(), pasted);
    pressSplit(d);
    QCOMPARE(command->text(), pasted);
    QCOMPARE(right->text(), QString());
    QVERIFY(right->isReadOnly());
    command->end(false);
    enter(*command, Way::Typed, QStringLiteral("y"));
    QVERIFY(d.prompts.boxes.isEmpty());
    d.saveSet();
    pressSplit(d);
    const QByteArray whole = river + "{}xy";
    const QByteArray line = "#300,#Icons\\Compass.bmp:[Compass Rose]" + whole + ";";
    QCOMPARE(lineStarting(d.pf.readFile(kCity), "#300,"), line);
    QCOMPARE(compassRead(d).command, QString::fromLatin1(whole));
    QCOMPARE(command->text(), QString::fromLatin1(whole));
}

// Lines holding a tab, a character of the code page's upper half and a byte it leaves
// undefined (and a tooltip a backtick, which the tooltip box refuses only in what is typed
// into it): a button, a pool picture and a command read from them, shown in their boxes and
// edited by one typed letter, are written back with those characters as they were.
void TestFileTextBoxes::readLinesAreWrittenBackAsTheyWere_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("edited");
    const QString odd = QStringLiteral("\t") + QChar(0x0178) + QChar(0x0081);
    QTest::newRow("menu file") << kCity << QByteArray("#300,")
                               << QByteArray("#300,#Icons\\Compass.bmp:[Com\tpass\x9f\x81]COM\tPASS;")
                               << QStringLiteral("Com") + odd.left(1) + QStringLiteral("pass") + odd.mid(1)
                               << QByteArray("#300,#Icons\\Compass.bmp:[Com\tpass\x9f\x81!]COM\tPASS;");
    QTest::newRow("ALL pool file") << kAll << QByteArray("_#Icons\\Tower.bmp:")
                                   << QByteArray("_#Icons\\Tower.bmp:[To\twer\x9f\x81]TOW\tER;")
                                   << QStringLiteral("To") + odd.left(1) + QStringLiteral("wer") + odd.mid(1)
                                   << QByteArray("_#Icons\\Tower.bmp:[To\twer\x9f\x81!]TOW\tER;");
    QTest::newRow("menu file, backtick in the tooltip")
        << kCity << QByteArray("#300,") << QByteArray("#300,#Icons\\Compass.bmp:[Compass`Rose]COMPASS;")
        << QStringLiteral("Compass`Rose") << QByteArray("#300,#Icons\\Compass.bmp:[Compass`Rose!]COMPASS;");
    QTest::newRow("ALL pool file, backtick in the tooltip")
        << kAll << QByteArray("_#Icons\\Tower.bmp:") << QByteArray("_#Icons\\Tower.bmp:[To`wer]TOWER;")
        << QStringLiteral("To`wer") << QByteArray("_#Icons\\Tower.bmp:[To`wer!]TOWER;");
    QTest::newRow("command list") << kCommands << QByteArray("Li\tne")
                                  << QByteArray("Li\tne\x9f\x81`LINE`Draw:Lines`user")
                                  << QStringLiteral("Li") + odd.left(1) + QStringLiteral("ne") + odd.mid(1)
                                  << QByteArray("Li\tne\x9f\x81!`LINE`Draw:Lines`user");
}

void TestFileTextBoxes::readLinesAreWrittenBackAsTheyWere()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QFETCH(QByteArray, edited);
    Desk d([&](const qvtest::ProgramFolder& pf) {
        QByteArray bytes = pf.readFile(file);
        const QByteArray old = file == kCommands ? QByteArray("Line`LINE`Draw:Lines`user") : lineStarting(bytes, head);
        QVERIFY(!old.isEmpty() && bytes.contains(old));
        pf.writeFile(file, bytes.replace(old, line));
    });
    QLineEdit* box = nullptr;
    if (file == kCity) {
        d.chooseCompass();
        box = d.box("txtTooltip");
    } else if (file == kAll) {
        d.form->pools().PoolImageView->setSelectedIndex(d.towerIndex());
        box = d.box("txtTooltip");
    } else {
        box = Desk::openCell(d.commandGrid(), d.lineTooltipCell());
    }
    QVERIFY(box);
    QCOMPARE(box->text(), shown);
    box->end(false);
    d.prompts.boxes.clear();
    enter(*box, Way::Typed, QStringLiteral("!"));
    QVERIFY2(d.prompts.boxes.isEmpty(), qPrintable(d.prompts.texts().join(u'|')));
    if (file == kCity)
        d.saveSet();
    else if (file == kAll)
        d.form->pools().PoolImageView->setSelectedIndex(d.towerIndex() == 1 ? 2 : 1);
    else
        QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(lineStarting(d.pf.readFile(file), head), edited);
}

// Text with a line break pasted from the clipboard, which the box takes with a blank, with an
// arrow, which it refuses, or with a character the box's own rule takes out ("]" in a tooltip,
// "}" in a right-click part, with the rule's box), after two letters typed as a step of their
// own: Ctrl+Z takes back the paste and then the typing, Ctrl+Shift+Z brings them back, and the
// file written holds what the box shows at the end.
void TestFileTextBoxes::undoTakesBackAPasteTheCheckChangedOrRefused_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("clipboard");
    // What the paste puts into the box; empty: it is refused.
    QTest::addColumn<QString>("pastedAs");
    QTest::addColumn<QString>("title");
    for (int r = 0; r < int(routes().size()); ++r) {
        const Route& route = routes()[size_t(r)];
        if (route.shortBox)
            continue;
        QTest::addRow("%s, changed", route.name) << r << QStringLiteral("a\r\nb") << QStringLiteral("a b") << QString();
        QTest::addRow("%s, refused", route.name)
            << r << QStringLiteral("a") + kArrow + QStringLiteral("b") << QString() << QStringLiteral("Bad Character");
        const QLatin1String name(route.name);
        if (name.startsWith(QLatin1String("tooltip of"))) {
            QTest::addRow("%s, ] taken out", route.name)
                << r << QStringLiteral("a]b") << QStringLiteral("ab") << QStringLiteral("Bad Tooltip");
            QTest::addRow("%s, backtick taken out", route.name)
                << r << QStringLiteral("a`b") << QStringLiteral("ab") << QStringLiteral("Bad Tooltip");
        }
        if (name.endsWith(QLatin1String("right-click box")) || name.startsWith(QLatin1String("right-click box")))
            QTest::addRow("%s, } taken out", route.name)
                << r << QStringLiteral("a}b") << QStringLiteral("ab") << QStringLiteral("Bad Right-Click Command");
    }
}

void TestFileTextBoxes::undoTakesBackAPasteTheCheckChangedOrRefused()
{
    QFETCH(int, route);
    QFETCH(QString, clipboard);
    QFETCH(QString, pastedAs);
    QFETCH(QString, title);
    const Route& r = routes()[size_t(route)];
    Desk d;
    QStringList seen;
    QStringList wanted;
    QStringList boxes;
    r.open(d, [&](QLineEdit& box) {
        box.setFocus(Qt::OtherFocusReason);
        box.end(false);
        QTest::keyClicks(&box, r.seed);
        box.cursorBackward(false, r.suffixLength);
        const QString before = box.text();
        const int at = box.cursorPosition();
        // A move of the cursor away and back ends the step before the typing.
        QTest::keyClick(&box, at > 0 ? Qt::Key_Left : Qt::Key_Right);
        QTest::keyClick(&box, at > 0 ? Qt::Key_Right : Qt::Key_Left);
        QTest::keyClicks(&box, QStringLiteral("xy"));
        const QString typed = before.left(at) + QStringLiteral("xy") + before.mid(at);
        const QString pasted = before.left(at) + QStringLiteral("xy") + pastedAs + before.mid(at);
        d.prompts.boxes.clear();
        seen << box.text();
        wanted << typed;
        const auto key = [&](int k, Qt::KeyboardModifiers held, const QString& text) {
            QTest::keyClick(&box, Qt::Key(k), held);
            seen << box.text();
            wanted << text;
        };
        QGuiApplication::clipboard()->setText(clipboard);
        const Qt::KeyboardModifiers redo = Qt::ControlModifier | Qt::ShiftModifier;
        if (pastedAs.isEmpty()) {
            key(Qt::Key_V, Qt::ControlModifier, typed);
            key(Qt::Key_Z, Qt::ControlModifier, before);
            key(Qt::Key_Z, redo, typed);
        } else {
            key(Qt::Key_V, Qt::ControlModifier, pasted);
            // The box, where the paste gives one, is answered before the user goes on.
            QCoreApplication::processEvents();
            key(Qt::Key_Z, Qt::ControlModifier, typed);
            key(Qt::Key_Z, Qt::ControlModifier, before);
            key(Qt::Key_Z, redo, typed);
            key(Qt::Key_Z, redo, pasted);
        }
        QCoreApplication::processEvents();
        for (const modPrompt::MsgBoxCall& b : d.prompts.boxes)
            boxes << b.title;
    });
    QVERIFY2(!seen.isEmpty(), "the box was not reached");
    if (QTest::currentTestFailed())
        return;
    QStringList shownSeen;
    QStringList shownWanted;
    for (const QString& t : seen)
        shownSeen << shownText(t);
    for (const QString& t : wanted)
        shownWanted << shownText(t);
    QCOMPARE(shownSeen, shownWanted);
    QCOMPARE(boxes, title.isEmpty() ? QStringList() : QStringList{title});
    const auto [written, expected] = r.written(d, wanted.last());
    QVERIFY2(written == expected,
        qPrintable(QStringLiteral("the file holds %1, expected %2").arg(shownBytes(written), shownBytes(expected))));
}

// A box with a rule of its own ("]" in a tooltip, "*" in a name of the exclusion list)
// refuses a character typed against it with its own box; text with a line break or a tab
// pasted next is taken with a blank, as into any box, and the file written holds it.
void TestFileTextBoxes::aPasteAfterTheBoxsOwnRefusalIsTaken_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // The tooltip's refusal leaves the cursor where it was, so the paste goes on the tooltip.
    QTest::newRow("tooltip") << QStringLiteral("tooltip of a bar button") << QStringLiteral("]")
                             << QStringLiteral("a\nb") << QStringLiteral("Compass Rosea b")
                             << QStringLiteral("Bad Tooltip");
    QTest::newRow("right-click box") << QStringLiteral("right-click box in split mode") << QStringLiteral("}")
                                     << QStringLiteral("a\nb") << QStringLiteral("a b")
                                     << QStringLiteral("Bad Right-Click Command");
    QTest::newRow("exclusion list") << QStringLiteral("Scan File Exclusion List's name") << QStringLiteral("ab*")
                                    << QStringLiteral("x\ty") << QStringLiteral("abx y")
                                    << QStringLiteral("Bad File Name");
}

void TestFileTextBoxes::aPasteAfterTheBoxsOwnRefusalIsTaken()
{
    QFETCH(QString, route);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, title);
    const auto r = std::find_if(
        routes().begin(), routes().end(), [&](const Route& one) { return route == QLatin1String(one.name); });
    QVERIFY(r != routes().end());
    Desk d;
    QString after;
    QStringList boxes;
    r->open(d, [&](QLineEdit& box) {
        box.setFocus(Qt::OtherFocusReason);
        box.end(false);
        d.prompts.boxes.clear();
        enter(box, Way::Typed, typed);
        enter(box, Way::Pasted, pasted);
        after = box.text();
        for (const modPrompt::MsgBoxCall& b : d.prompts.boxes)
            boxes << b.title;
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shownText(after), shownText(text));
    QCOMPARE(boxes, QStringList{title});
    const auto [written, expected] = r->written(d, text);
    QVERIFY2(written == expected,
        qPrintable(QStringLiteral("the file holds %1, expected %2").arg(shownBytes(written), shownBytes(expected))));
}

QTEST_MAIN(TestFileTextBoxes)
#include "tst_filetextboxes.moc"
