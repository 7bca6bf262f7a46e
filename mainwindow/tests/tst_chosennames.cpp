// Files and folders chosen outside a text box (a file dialog, the folder picker, the picker
// of a save dialog, a listing or a scan) whose paths or names the program writes into the
// host's menu or pool files, the command and script lists or the settings file. Those files
// hold Western European characters only: a path holding another character is refused where
// it enters, with one box naming the character and the file or folder; no file changes and
// the dialog or list stays as it was. A scan leaves such a file out and names it in its
// report. Paths of characters the code page holds are taken as they are. Where the line a
// name goes into reads some characters as marks of its own (a picture's pool and menu lines,
// an application's entry, a script's item in a menu fragment, and the command list's row that
// a picture's name reaches as its tooltip and a right-click menu's path inside a command), a
// name holding one is met the same way, and any other name is written and read back as it was
// picked. So is a native name holding "\", which a path in Windows form would read as two
// names, and, where the settings keep the path as a whole value, a blank at that value's start
// or end, which a read of it drops.
#include "chosenroutes.h"

#include "platform/winpath.h"
#include "services/core/modIniUtil.h"
#include "testsupport/filedialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace chosenroutes;

namespace {

// The name a row chooses: a file (or folder) of its own name, or one in a folder of its own.
struct Entry {
    const char* name;
    QString inner;  // a folder between the route's folder and the chosen one
    QString stem;
    QString character;  // the character the box names; "" for a path that is held
    const char* point;
    // A row for the routes whose line form has marks of its own: the character is refused
    // where it is one of the form's marks, and held elsewhere.
    bool formsOnly = false;
};

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> all = {
        {"name with an arrow", QString(), QStringLiteral("Arrow→Tree"), QStringLiteral("→"), "U+2192"},
        {"folder with a check mark", QStringLiteral("Maps✓"), QStringLiteral("Tree"), QStringLiteral("✓"), "U+2713"},
        {"name with a C1 control", QString(), QStringLiteral("Tree\u0090"), QStringLiteral("\u0090"), "U+0090"},
        {"name Château", QString(), QStringLiteral("Château"), QString(), ""},
        {"folder Größe", QStringLiteral("Größe"), QStringLiteral("Karte"), QString(), ""},
        {"name with [", QString(), QStringLiteral("Puits[1]"), QStringLiteral("["), "U+005B", true},
        {"name with ]", QString(), QStringLiteral("Maison]crochet"), QStringLiteral("]"), "U+005D", true},
        {"name with #", QString(), QStringLiteral("Moulin #2"), QStringLiteral("#"), "U+0023", true},
        {"name with ;", QString(), QStringLiteral("Carte;2"), QStringLiteral(";"), "U+003B", true},
        {"name with =", QString(), QStringLiteral("Carte=2"), QStringLiteral("="), "U+003D", true},
        {"name with $", QString(), QStringLiteral("Cost$"), QStringLiteral("$"), "U+0024", true},
        {"name starting with #", QString(), QStringLiteral("#1 Trees"), QStringLiteral("#"), "U+0023", true},
        {"name with :", QString(), QStringLiteral("Co:lon"), QStringLiteral(":"), "U+003A", true},
        {"folder with :", QStringLiteral("Maps:1"), QStringLiteral("Tree"), QStringLiteral(":"), "U+003A", true},
        {"folder with [", QStringLiteral("Maps[1]"), QStringLiteral("Tree"), QStringLiteral("["), "U+005B", true},
        {"folder with =", QStringLiteral("Maps=1"), QStringLiteral("Tree"), QStringLiteral("="), "U+003D", true},
        {"name with `", QString(), QStringLiteral("Tick`a"), QStringLiteral("`"), "U+0060", true},
        {"folder with `", QStringLiteral("Maps`1"), QStringLiteral("Tree"), QStringLiteral("`"), "U+0060", true},
        {"name Moulin 2", QString(), QStringLiteral("Moulin 2"), QString(), "", true},
    };
    return all;
}

QString chosenPath(const Route& route, const Entry& entry)
{
    QString path = route.folder;
    if (!entry.inner.isEmpty())
        path += u'\\' + entry.inner;
    return path + u'\\' + entry.stem + route.extension;
}

// The file or folder a refusal names: the chosen one, or the inner folder that holds it;
// through the picker control with the folder as the picker holds it.
QString namedPath(const Route& route, const Entry& entry, const QString& path, bool picked)
{
    if (route.namesOnly)
        return path.mid(path.lastIndexOf(u'\\') + 1);
    if (!entry.inner.isEmpty())
        return picked ? QString(route.folder + u'\\' + entry.inner).toLower() : route.folder + u'\\' + entry.inner;
    if (!picked)
        return path;
    if (route.extension.isEmpty())
        return path.toLower();
    const qsizetype slash = path.lastIndexOf(u'\\');
    return path.left(slash).toLower() + path.mid(slash);
}

// How a box names the character: in quotes with its number, a control character (which shows
// as nothing) by its number alone.
QString namedCharacter(const Entry& entry)
{
    const char16_t first = entry.character.at(0).unicode();
    if (first < 0x20 || (first >= 0x7F && first < 0xA0))
        return QStringLiteral("A control character (") + QLatin1String(entry.point) + u')';
    return u'"' + entry.character + QStringLiteral("\" (") + QLatin1String(entry.point) + u')';
}

QString expectedRefusal(const Route& route, const Entry& entry, const QString& path, bool picked)
{
    const bool folder = !entry.inner.isEmpty() || route.extension.isEmpty();
    const QString why = entry.formsOnly
        ? reads(route.form, entry.character)
        : QStringLiteral("the files this name is saved in hold only Western European characters (Windows code page "
                         "1252)");
    return QStringLiteral("Bad Character: ") + namedCharacter(entry)
        + QStringLiteral(" cannot be used: it is in the name of the ")
        + (folder ? QStringLiteral("folder ") : QStringLiteral("file ")) + namedPath(route, entry, path, picked)
        + QStringLiteral(", and ") + why + QLatin1Char('.');
}

// The head of a scan's or a listing's report of the files it left out for the row's character.
QString reportHead(const Route& route, const Entry& entry)
{
    if (entry.character == QLatin1String("`")) {
        // The script scan names the scripts a backtick keeps out of the lists in a report of
        // its own, by their paths.
        if (route.form == Form::MenuLines)
            return QStringLiteral("A backtick (`) cannot be used in a cell: the command lists use it to separate their "
                                  "fields. Not listed:");
        if (route.form == Form::Pictures)
            return QStringLiteral("Left out, as their names would become the pictures' tooltips, whose lines in the "
                                  "command list read these characters as marks of their own:");
        return QStringLiteral("Left out, as the commands their names would be written in go into the command list, "
                              "which reads these characters as marks of its own:");
    }
    if (entry.formsOnly && route.form == Form::MenuLines)
        return QStringLiteral(
            "Left out, as the menu lines their names would be written in read these characters as marks of their own:");
    return entry.formsOnly ? QStringLiteral("Left out, as the pool and menu lines their names would be saved in read "
                                            "these characters as marks of their own:")
                           : QStringLiteral("Left out, as their names would be saved in files that hold only "
                                            "Western European characters (Windows code page 1252):");
}

QString reportLine(const Route& route, const Entry& entry, const QString& path)
{
    // The picture scan's lister gives its folder upper-cased.
    QString shown = path;
    if (route.folder == QLatin1String("C:\\CC2\\Icons"))
        shown.replace(route.folder, QStringLiteral("C:\\CC2\\ICONS"));
    if (route.form == Form::MenuLines && entry.character == QLatin1String("`"))
        return shown;
    return shown + QStringLiteral(": ") + namedCharacter(entry);
}

QString changes(const Files& before, const Files& after)
{
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            out << QStringLiteral("new ") + it.key();
        else if (before.value(it.key()) != it.value())
            out << QStringLiteral("changed ") + it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            out << QStringLiteral("gone ") + it.key();
    return out.join(QStringLiteral(", "));
}

bool applies(const Route& route, const Entry& entry)
{
    return (route.innerFolders || entry.inner.isEmpty()) && (!entry.formsOnly || route.form != Form::None);
}

// Whether the route refuses the row's path: a character the code page lacks everywhere, a
// mark where the route's form has it and holds the name it is in.
bool refuses(const Route& route, const Entry& entry)
{
    if (entry.character.isEmpty())
        return false;
    if (!entry.formsOnly)
        return true;
    // In a menu line "#" is a mark at the start of a name alone.
    if (route.form == Form::MenuLines && entry.character == QLatin1String("#") && !entry.stem.startsWith(u'#'))
        return false;
    return marksOf(route.form).contains(entry.character) && (entry.inner.isEmpty() || !route.formHoldsTheNameAlone);
}

void addRows(bool held)
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("entry");
    for (int r = 0; r < int(routes().size()); ++r)
        for (int e = 0; e < int(entries().size()); ++e) {
            const Route& route = routes()[size_t(r)];
            const Entry& entry = entries()[size_t(e)];
            if (refuses(route, entry) != held && applies(route, entry))
                QTest::addRow("%s, %s", route.name, entry.name) << r << e;
        }
}

// Places the chosen file or folder where the route looks, under its native name, as the
// user's own files are.
void place(Desk& d, const Route& route, const QString& path)
{
    QString below = path.mid(route.folder.size());
    below.replace(u'\\', u'/');
    const QString native = d.pf.nativeOf(route.folder) + onDisk(below);
    if (route.extension.isEmpty()) {
        QVERIFY(QDir().mkpath(native));
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(native).path()));
        QFile f(native);
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(native));
        f.write(route.content);
    }
    plat::invalidateDirCache();
}

// A row's route run to its choice on a fresh desk, the chosen file or folder in place.
struct Trial {
    const Route& route;
    const Entry& entry;
    Desk d;
    QString path;
    Seen seen;

    Trial(int r, int e)
        : Trial(routes()[size_t(r)], entries()[size_t(e)], chosenPath(routes()[size_t(r)], entries()[size_t(e)]))
    { }
    Trial(const Route& r, const Entry& e, const QString& chosen) : route(r), entry(e), path(chosen)
    {
        place(d, route, path);
        route.run(d, path, seen);
    }
    // The name that holds the row's character.
    QString name() const { return entry.inner.isEmpty() ? entry.stem : entry.inner; }
};

// What a trial's route did with a path it must not take, against the one box a refusal shows
// (wanted) or the report's paragraph that names the file it left out (head and line); the
// faults, none when it did so.
QStringList notTaken(Trial& t, const QString& wanted, const QString& reported)
{
    const Desk& d = t.d;
    QStringList faults;
    QStringList boxes;
    for (const modPrompt::MsgBoxCall& b : d.prompts.boxes)
        boxes << b.title + QStringLiteral(": ") + b.text;
    const Files after = d.files();
    if (t.route.taken == Taken::Refused) {
        if (boxes != QStringList{wanted})
            faults << QStringLiteral("boxes shown [%1], expected [%2]").arg(boxes.join(u'|'), wanted);
        const QString changed = changes(d.marked, after);
        if (!changed.isEmpty())
            faults << QStringLiteral("files changed: ") + changed;
        if (t.seen.after != t.seen.before)
            faults << QStringLiteral("the dialog or list shows \"%1\", before \"%2\"").arg(t.seen.after, t.seen.before);
        return faults;
    }
    // The report is the last box: a scan's own, or the listing's one.
    const QString text = boxes.isEmpty() ? QString() : boxes.last();
    if (!text.contains(reported))
        faults << QStringLiteral("the report says [%1], not [%2]").arg(text, reported);
    // Nothing of the name reached a file or the list, in any spelling: as the program holds
    // it, as the disk does, as the code page writes it.
    QStringList spellings{t.name(), onDisk(t.name())};
    spellings.removeDuplicates();
    if (t.seen.after.contains(u'?') || std::any_of(spellings.cbegin(), spellings.cend(), [&](const QString& name) {
            return t.seen.after.contains(name);
        }))
        faults << QStringLiteral("the list shows ") + t.seen.after;
    for (const QString& name : std::as_const(spellings)) {
        const QByteArray lost = cp(name);
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (it.value() != d.marked.value(it.key()) && it.value().contains(lost))
                faults << it.key() + QStringLiteral(" holds ") + QString::fromLatin1(lost);
    }
    return faults;
}

// What a trial's route did with a path it takes: no refusal and no report of it, the path
// kept as the route keeps it, and a listing shows it.
QStringList takenFaults(Trial& t)
{
    QStringList faults;
    for (const modPrompt::MsgBoxCall& b : t.d.prompts.boxes)
        if (b.title == QLatin1String("Bad Character") || b.text.contains(QLatin1String("Left out")))
            faults << QStringLiteral("box: ") + b.text;
    const QString fault = t.route.kept(t.d, t.path);
    if (!fault.isEmpty())
        faults << fault;
    if (t.route.taken != Taken::Refused && !t.seen.after.contains(t.name()))
        faults << QStringLiteral("the list shows ") + t.seen.after;
    return faults;
}

// Names this system's files may have that the program cannot keep: a native name's "\\",
// which a path in Windows form reads as the end of a folder's name, and a blank at the start
// or end of a path or name the settings keep as a whole value, which a read of the value
// drops (the next start would look for another file).
enum class Unkept { Backslash, Blank };

struct UnkeptRow {
    Unkept why;
    Entry entry;
    // The row's character ends the chosen name, after its extension.
    bool last = false;
};

const std::vector<UnkeptRow>& unkeptRows()
{
    static const QString back(kStandIn);
    static const std::vector<UnkeptRow> all = {
        {Unkept::Backslash,
            {"name with \\", QString(), QStringLiteral("Back") + back + QStringLiteral("slash"), QStringLiteral("\\"),
                "U+005C"}},
        {Unkept::Backslash,
            {"folder with \\", QStringLiteral("Maps") + back + QStringLiteral("1"), QStringLiteral("Tree"),
                QStringLiteral("\\"), "U+005C"}},
        {Unkept::Blank, {"name ending in a blank", QString(), QStringLiteral("Trail"), QStringLiteral(" "), "U+0020"},
            true},
        {Unkept::Blank,
            {"name starting with a blank", QString(), QStringLiteral(" Lead"), QStringLiteral(" "), "U+0020"}},
        {Unkept::Blank,
            {"folder ending in a blank", QStringLiteral("Maps "), QStringLiteral("Tree"), QStringLiteral(" "),
                "U+0020"}},
    };
    return all;
}

// What the routes whose path the settings keep as a value do with the blank rows, in their
// order: 'R' refused, 'H' taken as it is, '-' no such name (a list whose mask leaves out a
// name ending after its extension, a box that takes no typed name, a folder list, which
// opens no folder whose name ends in a blank). A blank ends a value where the chosen file's
// name ends a set's path or the picture after an application's ";", and starts one where the
// name is an application's menu file. A blank anywhere else stands inside the value.
const QHash<QString, QString>& blankAnswers()
{
    static const QHash<QString, QString> all = {
        {QStringLiteral("Save Icon Bar Set's picker"), QStringLiteral("RH-")},
        {QStringLiteral("custom set's picker"), QStringLiteral("-H-")},
        {QStringLiteral("custom pool's picker"), QStringLiteral("-H-")},
        {QStringLiteral("Find CC2 Folder"), QStringLiteral("-HH")},
        {QStringLiteral("Add Application's list of menu files"), QStringLiteral("-R-")},
        {QStringLiteral("Add Application's ... button"), QStringLiteral("RH-")},
    };
    return all;
}

// 'R', 'H' or '-' for a route and a row.
QChar unkeptAnswer(const Route& route, int row)
{
    const UnkeptRow& u = unkeptRows()[size_t(row)];
    if (!route.innerFolders && !u.entry.inner.isEmpty())
        return u'-';
    if (u.why == Unkept::Backslash)
        return u'R';
    const QString answers = blankAnswers().value(QLatin1String(route.name));
    const int blankRow = row - int(std::count_if(unkeptRows().cbegin(), unkeptRows().cend(), [](const UnkeptRow& r) {
        return r.why == Unkept::Backslash;
    }));
    return answers.isEmpty() ? u'-' : answers.at(blankRow);
}

void addUnkeptRows()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("row");
    for (int r = 0; r < int(routes().size()); ++r)
        for (int u = 0; u < int(unkeptRows().size()); ++u) {
            const QChar answer = unkeptAnswer(routes()[size_t(r)], u);
            if (answer != u'-')
                QTest::addRow("%s, %s, %s", routes()[size_t(r)].name, unkeptRows()[size_t(u)].entry.name,
                    answer == u'R' ? "refused" : "taken")
                    << r << u;
        }
}

QString unkeptPath(const Route& route, const UnkeptRow& row)
{
    return chosenPath(route, row.entry) + (row.last ? row.entry.character : QString());
}

// A blank is refused only where it starts or ends the name, and the box says which.
QString unkeptRefusal(const Route& route, const UnkeptRow& row, const QString& path, bool picked)
{
    const bool folder = !row.entry.inner.isEmpty() || route.extension.isEmpty();
    const QString what = (folder ? QStringLiteral("folder ") : QStringLiteral("file "))
        + onDisk(namedPath(route, row.entry, path, picked));
    if (row.why == Unkept::Blank)
        return QStringLiteral("Bad Character: ") + namedCharacter(row.entry)
            + (row.last ? QStringLiteral(" cannot end the name of the ") : QStringLiteral(" cannot start the name of the "))
            + what
            + QStringLiteral(
                ": the settings file drops the blanks at the start and end of the values it keeps this name in.");
    return QStringLiteral("Bad Character: ") + namedCharacter(row.entry)
        + QStringLiteral(" cannot be used: it is in the name of the ") + what
        + QStringLiteral(", and the paths of the files this name is saved in read \"\\\" as the end of a folder's "
                         "name.");
}

QString unkeptReport(const Route& route, const UnkeptRow& row, const QString& path)
{
    return QStringLiteral("Left out, as the paths of the files their names would be saved in read \"\\\" as the end "
                          "of a folder's name:\r\n")
        + onDisk(reportLine(route, row.entry, path));
}

}  // namespace

class TestChosenNames : public QObject
{
    Q_OBJECT
private slots:
    void unheldPathsAreRefusedWhereTheyEnter_data() { addRows(false); }
    void unheldPathsAreRefusedWhereTheyEnter()
    {
        QFETCH(int, route);
        QFETCH(int, entry);
        Trial t(route, entry);
        if (QTest::currentTestFailed())
            return;
        const Route& r = t.route;
        const Entry& e = t.entry;
        Desk& d = t.d;
        QVERIFY2(d.wasMarked, "the route did not reach its choice");
        const QStringList faults = notTaken(t, expectedRefusal(r, e, t.path, d.picked),
            reportHead(r, e) + QStringLiteral("\r\n") + reportLine(r, e, t.path));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void heldPathsAreTakenAsTheyAre_data() { addRows(true); }
    void heldPathsAreTakenAsTheyAre()
    {
        QFETCH(int, route);
        QFETCH(int, entry);
        Trial t(route, entry);
        if (QTest::currentTestFailed())
            return;
        const QStringList faults = takenFaults(t);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A native name's "\\", and a blank at the start or end of a value the settings keep, are
    // refused where they enter, or left out and named; a blank inside such a value is kept
    // with it.
    void namesThePathsOrTheSettingsWouldChange_data() { addUnkeptRows(); }
    void namesThePathsOrTheSettingsWouldChange()
    {
        QFETCH(int, route);
        QFETCH(int, row);
        const UnkeptRow& u = unkeptRows()[size_t(row)];
        const Route& r = routes()[size_t(route)];
        Trial t(r, u.entry, unkeptPath(r, u));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(t.d.wasMarked, "the route did not reach its choice");
        const QStringList faults = unkeptAnswer(r, row) == u'R'
            ? notTaken(t, unkeptRefusal(r, u, t.path, t.d.picked), unkeptReport(r, u, t.path))
            : takenFaults(t);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The folder a file dialog's choice came from is kept in the settings, and the dialog opens
    // there when the program runs again: one whose name ends in a blank is kept with its
    // closing "\", as a read of the settings drops a value's end blanks and would name another
    // folder, which is not there. (The exclusion list's button starts in the host folder
    // while that is known.)
    void aChosenFolderEndingInABlankIsKept_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("hostUnknown");  // at the next run
        const auto row = [](const char* name, const char* section, const char* key, bool hostUnknown = false) {
            const std::vector<Route>& all = routes();
            const auto it
                = std::find_if(all.cbegin(), all.cend(), [name](const Route& r) { return qstrcmp(r.name, name) == 0; });
            QVERIFY2(it != all.cend(), name);
            QTest::newRow(name) << int(it - all.cbegin()) << QString::fromLatin1(section) << QString::fromLatin1(key)
                                << hostUnknown;
        };
        row("pool's Add button", "POOLS", "AddIconDir");
        row("exclusion list's ... button", "SCAN", "LastDir", true);
        row("Add Application's ... button", "POOLS", "ExternalBmpDir");
        row("menu list's Save List dialog", "SCRIPTS", "LastCmdDir");
        row("menu list's Load List dialog", "SCRIPTS", "LastCmdDir");
        row("Write Menu Fragment's dialog", "SCRIPTS", "LastDir");
    }
    void aChosenFolderEndingInABlankIsKept()
    {
        QFETCH(int, route);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, hostUnknown);
        const Route& r = routes()[size_t(route)];
        const auto u = std::find_if(unkeptRows().cbegin(), unkeptRows().cend(),
            [](const UnkeptRow& row) { return qstrcmp(row.entry.name, "folder ending in a blank") == 0; });
        QVERIFY(u != unkeptRows().cend());
        Trial t(r, u->entry, chosenPath(r, u->entry));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(t.d.wasMarked, "the route did not reach its choice");
        // Nothing but the fragment's question about the file that is there.
        QStringList boxes = t.d.prompts.texts();
        boxes.removeIf([&](const QString& b) { return b.startsWith(QStringLiteral("Delete ") + t.path); });
        QCOMPARE(boxes, QStringList());
        const QString folder = r.folder + u'\\' + u->entry.inner;
        QCOMPARE(modIniUtil::sGetStringFromIni(key, QString(), section), folder + u'\\');

        t.d.startAgain();
        if (QTest::currentTestFailed())
            return;
        qvtest::RealFileDialogs user;
        Seen again;
        const QString host = gsCC2Path;
        if (hostUnknown)
            gsCC2Path.clear();
        r.run(t.d, t.path, again);
        gsCC2Path = host;
        QCOMPARE(user.withoutKeyboard, 0);
        QCOMPARE(user.shown.size(), 1);
        QCOMPARE(user.shown.first().folder, t.d.pf.nativeOf(folder));
    }

    // The command builder lists the right-click menus at each opening: the files it leaves out
    // are named in one box in a run, and in the log at each opening; a file left out that was
    // not named yet gives a box again.
    void leftOutRightClickMenusAreToldOnce()
    {
        Desk d;
        d.pf.writeFile(QStringLiteral("C:\\CC2\\System\\Arrow→Tree.mnc"), "x\r\n");
        auto* open = d.child<QPushButton>(QStringLiteral("chkCommands"));
        const auto reopen = [&] {
            QTest::mouseClick(open, Qt::LeftButton);
            QTest::mouseClick(open, Qt::LeftButton);
        };
        const auto titles = [&] {
            QStringList out;
            for (const modPrompt::MsgBoxCall& b : d.prompts.boxes)
                out << b.title;
            return out;
        };
        const auto logged = [&] {
            return plat::fromCp1252(d.pf.readFile(msgHandler().logFilePath())).count(QStringLiteral("Left out, as"));
        };
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(titles(), QStringList{QStringLiteral("Bad Character")});
        QCOMPARE(logged(), 1);
        reopen();
        reopen();
        QCOMPARE(titles(), QStringList{QStringLiteral("Bad Character")});
        QCOMPARE(logged(), 3);
        d.pf.writeFile(QStringLiteral("C:\\CC2\\System\\Done✓.mnc"), "x\r\n");
        reopen();
        QCOMPARE(titles(), (QStringList{QStringLiteral("Bad Character"), QStringLiteral("Bad Character")}));
        QVERIFY(d.prompts.boxes.last().text.contains(QStringLiteral("Done✓.mnc")));
        QCOMPARE(logged(), 4);
    }
};

QTEST_MAIN(TestChosenNames)
#include "tst_chosennames.moc"
