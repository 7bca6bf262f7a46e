// Files and folders chosen outside a text box (a file dialog, the folder picker, the picker
// of a save dialog, a listing or a scan) whose paths or names the program writes into the
// host's menu or pool files, the command and script lists or the settings file. Those files
// hold Western European characters only: a path holding another character is refused where
// it enters, with one box naming the character and the file or folder; no file changes and
// the dialog or list stays as it was. A scan leaves such a file out and names it in its
// report. Paths of characters the code page holds are taken as they are. Where the line a
// name goes into reads some characters as marks of its own (a picture's pool and menu lines,
// an application's entry, a script's item in a menu fragment), a name holding one is met the
// same way, and any other name is written and read back as it was picked. So is a native name
// holding "\", which a path in Windows form would read as two names, and, where the settings
// keep the path as a whole value, a blank at that value's start or end, which a read of it
// drops.
#include "keyboarddesk.h"

#include "commands/frmMainCommands.h"
#include "commands/frmScriptCommandsList.h"
#include "commands/scriptlists.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "files/scanrules.h"
#include "grid/core/Spread.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainSets.h"
#include "platform/textfile.h"
#include "platform/winpath.h"
#include "services/frmMessage.h"
#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"
#include "services/modMessage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
const QString kAll = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");

QByteArray cp(const QString& s) { return plat::toCp1252(s); }

// How the program holds a "\" of a native name in a path in Windows form, where "\"
// separates the names; the name on the disk holds the "\" itself.
const QChar kStandIn(0xF05C);
QString onDisk(QString path) { return path.replace(kStandIn, u'\\'); }

// Every file on drive C but the log, with its bytes.
using Files = QMap<QString, QByteArray>;

// What a route saw of its dialog or list just before the choice and after it.
struct Seen {
    QString before;
    QString after;
};

struct Desk : KeyboardDesk {
    QHash<QString, std::function<void(QDialog&)>> dialogs;
    Files marked;
    bool wasMarked = false;
    // The choice went through the picker control, which holds its folder lower-cased.
    bool picked = false;

    Desk()
    {
        prompts.onModal = [this](QDialog& dlg) {
            const auto handler = dialogs.value(dlg.objectName());
            if (handler)
                handler(dlg);
            return 0;
        };
        // Choosing another set over the one shown asks how to load it.
        dialogs[QStringLiteral("frmQuestion")] = [](QDialog& dlg) { click(dlg, "cmdOK"); };
    }
    ~Desk() { closeScriptListWindows(); }

    static void click(QDialog& dlg, const char* button)
    {
        auto* b = dlg.findChild<QAbstractButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    Files files() const
    {
        Files out;
        const QString root = pf.driveC();
        const QString log = pf.nativeOf(QStringLiteral("C:\\Quorvane\\Log"));
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!log.isEmpty() && path.startsWith(log))
                continue;
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            out.insert(path.mid(root.size()), f.readAll());
        }
        return out;
    }
    // The files as they are just before the choice; the boxes shown from here on count.
    void mark()
    {
        marked = files();
        wasMarked = true;
        prompts.boxes.clear();
    }

    QByteArray iniLine(const QByteArray& head) const
    {
        for (const QByteArray& line : pf.readFile(kIni).split('\n'))
            if (line.startsWith(head))
                return line.trimmed();
        return QByteArray();
    }

    // The script list window of the mode, shown, with one row when asked.
    frmScriptCommandsList* list(bool script, bool withRow)
    {
        frmScriptCommandsList* w = scriptlists::OpenList(script, form.get());
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        Spread& spr = w->spread();
        spr.setMaxRows(withRow ? 1 : 0);
        const QStringList row{QStringLiteral("1"), QStringLiteral("Tower"), QStringLiteral("A tower"),
            QStringLiteral("Draw"), QString(), QStringLiteral("0"), QStringLiteral("1"),
            QStringLiteral("#Scripts\\Tower")};
        for (int c = 1; withRow && c <= row.size(); ++c)
            spr.SetText(c, 1, row.at(c - 1));
        return w;
    }
    static QStringList column(frmScriptCommandsList* w, int col)
    {
        QStringList out;
        for (int r = 1; r <= w->spread().MaxRows(); ++r)
            out << w->spread().GetText(col, r);
        return out;
    }
};

// Answers a file dialog of the caption with the path, once, as the dialog gives it: the
// file's native path in Windows form (every path here is on drive C).
void answerFileDialog(Desk& d, const QString& caption, const QString& path)
{
    QString below = path.mid(2);
    below.replace(u'\\', u'/');
    const QString chosen = plat::toWindows(QFileInfo(d.pf.driveC()).canonicalFilePath() + onDisk(below));
    d.prompts.onFileDialog = [caption, chosen](const modPrompt::FileDialogCall& call, int*) {
        return call.caption == caption ? chosen : QString();
    };
}

// Goes to the folder of path in a picker control's owner, selects its file and presses OK;
// what the dialog shows before and after (whether it is still open, its folder and file).
void pick(QDialog& dlg, DirFrame* dir, const QString& path, Desk& d, Seen& seen, const char* ok = "cmdOK")
{
    const qsizetype slash = path.lastIndexOf(u'\\');
    const QString file = path.mid(slash + 1);
    dir->SetDir(path.left(slash));
    dir->SelectFile(file);
    // A name the list does not show (its mask leaves it out) is typed, where the box takes one.
    auto* box = dir->findChild<QLineEdit*>(QStringLiteral("txtPath"));
    if (!file.isEmpty() && dir->PathText() != file && box && !box->isReadOnly())
        dir->SetPathText(file);
    const auto state = [&] {
        return QStringLiteral("open %1, folder %2, file %3, box %4, result %5")
            .arg(dlg.isVisible())
            .arg(dir->FilePath(), dir->FileName(), dir->PathText(), gsDirResult);
    };
    d.picked = true;
    seen.before = state();
    d.mark();
    Desk::click(dlg, ok);
    seen.after = state();
    if (dlg.isVisible())
        Desk::click(dlg, "cmdCancel");
}

enum class Taken { Refused, Reported };

// The line form a route writes its name into, when the form's reader takes characters of a
// name for marks of its own: a picture's pool and menu lines ("[" and "]" end their fields,
// "#" is the host folder), an application's entry in the settings file (";" ends its menu
// file, "=" its name), and the application's picture (an entry's "=", and "#" and "$" for
// the host folder, as every picture path is read); a script's item in a menu fragment, its
// name the label and its path the command (":" ends a name, ";" a command, and a name
// starting with "#" makes a line of the icon bars).
enum class Form { None, Pictures, AppMenu, AppPicture, MenuLines };

QString marksOf(Form form)
{
    switch (form) {
    case Form::Pictures:
        return QStringLiteral("[]#");
    case Form::AppMenu:
        return QStringLiteral(";=");
    case Form::AppPicture:
        return QStringLiteral("=#$");
    case Form::MenuLines:
        return QStringLiteral(":;#");
    case Form::None:
        break;
    }
    return QString();
}

// The end of a refusal's sentence for a mark of the form.
QString reads(Form form, const QString& mark)
{
    if (form == Form::Pictures) {
        const QString lines = QStringLiteral("the pool and menu lines this name is saved in read \"") + mark;
        if (mark == QLatin1String("["))
            return lines + QStringLiteral("\" as the start of the picture's tooltip");
        if (mark == QLatin1String("]"))
            return lines + QStringLiteral("\" as the end of the picture's tooltip");
        return lines + QStringLiteral("\" as the CC2 folder");
    }
    if (form == Form::MenuLines) {
        const QString lines = QStringLiteral("the menu lines this name is written in read \"") + mark;
        if (mark == QLatin1String("#"))
            return lines + QStringLiteral("\" at the start of a line as a line of the icon bars");
        if (mark == QLatin1String(":"))
            return lines + QStringLiteral("\" as the end of a name");
        return lines + QStringLiteral("\" as the end of a command");
    }
    const QString entries = QStringLiteral("the application entries of the settings file read \"") + mark;
    if (mark == QLatin1String(";"))
        return entries + QStringLiteral("\" as the end of the menu file's name");
    if (mark == QLatin1String("="))
        return entries + QStringLiteral("\" as the end of the application's name");
    return entries + QStringLiteral("\" as the CC2 folder");
}

// A way a path comes into the program from outside a text box.
struct Route {
    const char* name;
    // Where the route looks, and the extension of the file it chooses ("" for a folder).
    QString folder;
    QString extension;
    QByteArray content;
    // How a path that cannot be held is met: refused with a box, or left out of a scan or a
    // listing and named in its report.
    Taken taken = Taken::Refused;
    // The box names the file's name alone (the listing shows names, the file holds names).
    bool namesOnly = false;
    // Whether a path through an inner folder is a path the route can take.
    bool innerFolders = true;
    // Runs the route to the choice of path, placed on disk; calls mark() right before the
    // action that takes it.
    std::function<void(Desk&, const QString& path, Seen&)> run;
    // After a path that can be held: a fault, or "" when the program took it as it is.
    std::function<QString(Desk&, const QString& path)> kept;
    Form form = Form::None;
    // The form holds the file's name alone, not its folder's (the file is copied into the
    // host's icon folder): a mark in the folder is no mark there.
    bool formHoldsTheNameAlone = false;
};

QString unless(bool ok, const QString& fault) { return ok ? QString() : fault; }

// The custom set or pool chosen with the folder picker from the strip's custom button.
void pickCustom(Desk& d, AppStrip* strip, const QString& path, Seen& seen)
{
    d.dialogs[QStringLiteral("frmDir")] = [&d, &path, &seen](QDialog& dlg) {
        pick(dlg, static_cast<frmDir&>(dlg).oDir, path, d, seen);
    };
    QTest::mouseClick(strip->button(52), Qt::LeftButton);
}

// What the pool reader gives back of AllPics.Lst, and the ALL pool shown from it: the picture
// of the file's own name at its path. A fault, or "".
QString readBack(Desk& d, const QString& bitmap, const QString& name)
{
    bool found = false;
    for (const poolfile::PoolRecord& r : poolfile::parsePool(d.pf.readFile(kAll)).records)
        found = found || (r.bitmap == bitmap && poolfile::pictureName(r.bitmap) == name);
    if (!found)
        return QStringLiteral("AllPics.Lst reads back no picture %1 at %2").arg(name, bitmap);
    ImageView* view = d.form->pools().PoolImageView;
    QString file = kAll;
    if (!d.form->bLoadIconPoolImages(51, file))
        return QStringLiteral("the ALL pool was not read");
    const qint32 n = view->nSearch(name, 1, 1);
    if (n < 1 || view->sGetImgPath(n) != bitmap)
        return QStringLiteral("the ALL pool shows no %1 at %2").arg(name, bitmap);
    return QString();
}

// The scanned script's row, with the rows of the host's other scripts, written as a menu
// fragment into a new file, as the menu file's reader and the command scan read it back: menu
// lines alone, and an item whose command is the script's path. A fault, or "".
QString fragmentReadBack(Desk& d, const QString& script)
{
    frmScriptCommandsList* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<frmScriptCommandsList*>(top); list && list->isVisible())
            w = list;
    const QString path = QStringLiteral("#") + script.mid(QStringLiteral("C:\\CC2\\").size()).chopped(4);
    if (!w || !Desk::column(w, 8).contains(path))
        return QStringLiteral("the list holds no row of ") + path;
    const QString fragment = QStringLiteral("C:\\CC2\\Fragment.mnu");
    answerFileDialog(d, QStringLiteral("QVN Command Files"), fragment);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdWriteMenuFragment")), Qt::LeftButton);
    const menufile::MenuFile read = menufile::parseMenuFile(d.pf.readFile(fragment));
    if (read.bottomLines.isEmpty() || !read.topLines.isEmpty() || !read.buttonLines.isEmpty() || read.droppedLines != 0)
        return QStringLiteral("the fragment reads as %1 menu, %2 header, %3 button and %4 other lines")
            .arg(read.bottomLines.size())
            .arg(read.topLines.size())
            .arg(read.buttonLines.size())
            .arg(read.droppedLines);
    const QString command = QStringLiteral("|ScriptM ") + path;
    scanrules::MenuState state;
    QStringList found;
    for (const QString& line : read.bottomLines) {
        const QString c = scanrules::commandCandidate(line, line.trimmed(), scanrules::CommandPass::Menu, state);
        const scanrules::CommandFields f = scanrules::commandFields(c);
        if (f.command == command && f.category == QLatin1String("Scripts"))
            return QString();
        found << c;
    }
    return QStringLiteral("the command scan reads [%1] back, not the command %2").arg(found.join(u'|'), command);
}

const std::vector<Route>& routes()
{
    static const QByteArray bmp = qvtest::bmpOf(qRgb(0, 128, 0));
    static const QByteArray menu = "#1,#Icons\\Tower.bmp:[Tower]TOWER;\r\n";
    static const std::vector<Route> all = {
        {"pool's Add button", QStringLiteral("C:\\CC2\\Icons"), QStringLiteral(".bmp"), bmp, Taken::Refused, false,
            true,
            [](Desk& d, const QString& path, Seen& seen) {
                answerFileDialog(d, QStringLiteral("Add Icons"), path);
                ImageView* view = d.form->pools().PoolImageView;
                seen.before = QString::number(view->ImageCount());
                d.mark();
                QTest::mouseClick(d.form->strips().cmdAddPoolIcons, Qt::LeftButton);
                seen.after = QString::number(view->ImageCount());
            },
            [](Desk& d, const QString& path) {
                // A picture from elsewhere is copied into the host's icon folder; the list
                // names it so, and reads back into a picture of the file's own name.
                const QString file = path.mid(path.lastIndexOf(u'\\') + 1);
                const QString icons = QStringLiteral("Icons\\") + file;
                if (!d.pf.readFile(kAll).contains(QByteArray("_#" + cp(icons) + ":[")))
                    return QStringLiteral("AllPics.Lst names no #%1").arg(icons);
                return readBack(d, QStringLiteral("#") + icons, file.chopped(4));
            },
            Form::Pictures, true},
        {"exclusion list's ... button", QStringLiteral("C:\\CC2"), QStringLiteral(".mnu"), menu, Taken::Refused, false,
            true,
            [](Desk& d, const QString& path, Seen& seen) {
                answerFileDialog(d, QStringLiteral("External Bitmap File"), path);
                d.dialogs[QStringLiteral("frmExlusionList")] = [&d, &seen](QDialog& dlg) {
                    auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("txtAddFile"));
                    auto* names = dlg.findChild<QListWidget*>(QStringLiteral("lbFiles"));
                    const auto state
                        = [&]() -> QString { return box->text() + QStringLiteral(" | %1 names").arg(names->count()); };
                    seen.before = state();
                    d.mark();
                    Desk::click(dlg, "cmdGetExternalBmp");
                    Desk::click(dlg, "cmdAddFile");
                    seen.after = state();
                    Desk::click(dlg, "cmdClose");
                };
                d.trigger("mnuScanFileExclusionList");
            },
            [](Desk& d, const QString& path) {
                const QString name = path.mid(path.lastIndexOf(u'\\') + 1);
                const QString folder = path.left(path.lastIndexOf(u'\\'));
                return unless(d.iniLine("ScanExclusionList=") == QByteArray("ScanExclusionList=" + cp(name))
                        && d.iniLine("LastDir=") == QByteArray("LastDir=" + cp(folder)),
                    QStringLiteral("the settings hold %1 and %2")
                        .arg(QString::fromLatin1(d.iniLine("ScanExclusionList=")),
                            QString::fromLatin1(d.iniLine("LastDir="))));
            }},
        {"Add Application's ... button", QStringLiteral("C:\\Quorvane\\Icons"), QStringLiteral(".bmp"), bmp,
            Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                answerFileDialog(d, QStringLiteral("External Bitmap File"), path);
                d.dialogs[QStringLiteral("frmAddApp")] = [&d, &seen](QDialog& dlg) {
                    auto* icon = dlg.findChild<QLineEdit*>(QStringLiteral("txtIconName"));
                    icon->setText(QStringLiteral("Arrow"));
                    seen.before = icon->text();
                    d.mark();
                    Desk::click(dlg, "cmdGetExternalBmp");
                    seen.after = icon->text();
                    Desk::click(dlg, "cmdClose");
                };
                d.trigger("mnuAddApplication");
            },
            [](Desk& d, const QString& path) {
                const QString folder = path.left(path.lastIndexOf(u'\\'));
                return unless(d.iniLine("ExternalBmpDir=") == QByteArray("ExternalBmpDir=" + cp(folder)),
                    QStringLiteral("the settings hold %1").arg(QString::fromLatin1(d.iniLine("ExternalBmpDir="))));
            },
            Form::AppPicture},
        {"Add Application's list of menu files", QStringLiteral("C:\\CC2"), QStringLiteral(".mnu"), menu,
            Taken::Refused, true, false,
            [](Desk& d, const QString& path, Seen& seen) {
                const QString name = path.mid(path.lastIndexOf(u'\\') + 1);
                // The menu file is picked with a click on its row, then added.
                d.dialogs[QStringLiteral("frmAddApp")] = [&d, &seen, name](QDialog& dlg) {
                    auto* menus = dlg.findChild<QListWidget*>(QStringLiteral("lbUnknownMnuFiles"));
                    const QList<QListWidgetItem*> found = menus->findItems(name, Qt::MatchExactly);
                    QVERIFY2(found.size() == 1, qPrintable(name + QStringLiteral(" is not listed")));
                    auto* appName = dlg.findChild<QLineEdit*>(QStringLiteral("txtAppName"));
                    auto* known = dlg.findChild<QListWidget*>(QStringLiteral("lbKnownMnuFiles"));
                    const auto state = [&] {
                        return QStringLiteral("menu file \"%1\", app name \"%2\", %3 applications")
                            .arg(menus->currentItem() ? menus->currentItem()->text() : QString(), appName->text())
                            .arg(known->count());
                    };
                    seen.before = state();
                    d.mark();
                    menus->scrollToItem(found.first());
                    QTest::mouseClick(menus->viewport(), Qt::LeftButton, Qt::NoModifier,
                        menus->visualItemRect(found.first()).center());
                    if (menus->currentItem() == found.first()) {
                        appName->setText(QStringLiteral("ZQ"));
                        dlg.findChild<QLineEdit*>(QStringLiteral("txtIconName"))->setText(QStringLiteral("#Icons\\a.bmp"));
                        Desk::click(dlg, "cmdAdd");
                    }
                    seen.after = state();
                    Desk::click(dlg, "cmdClose");
                };
                d.trigger("mnuAddApplication");
            },
            [](Desk& d, const QString& path) {
                // Written as picked, and the registry reads the application back with it.
                const QString name = path.mid(path.lastIndexOf(u'\\') + 1);
                const qsizetype slot
                    = std::find(gsPoolName.cbegin(), gsPoolName.cend(), QStringLiteral("ZQ")) - gsPoolName.cbegin();
                return unless(d.iniLine("IconPoolZQ=").startsWith(QByteArray("IconPoolZQ=" + cp(name) + ";"))
                        && slot < giNumApps && gsPoolFile[std::size_t(slot)] == QStringLiteral("C:\\CC2\\") + name,
                    QStringLiteral("the settings hold %1, the application ZQ has %2")
                        .arg(QString::fromLatin1(d.iniLine("IconPoolZQ=")),
                            slot < giNumApps ? gsPoolFile[std::size_t(slot)] : QStringLiteral("no slot")));
            },
            Form::AppMenu},
        {"Find CC2 Folder", QStringLiteral("C:\\Hosts"), QString(), QByteArray(), Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                d.dialogs[QStringLiteral("frmDir")] = [&d, &path, &seen](QDialog& dlg) {
                    pick(dlg, static_cast<frmDir&>(dlg).oDir, path + QStringLiteral("\\"), d, seen);
                };
                d.trigger("mnuFindCC2Directory");
            },
            [](Desk& d, const QString& path) {
                return unless(d.iniLine("CC2Dir=").compare(QByteArray("CC2Dir=" + cp(path)), Qt::CaseInsensitive) == 0,
                    QStringLiteral("the settings hold %1").arg(QString::fromLatin1(d.iniLine("CC2Dir="))));
            }},
        {"custom set's picker", QStringLiteral("C:\\Quorvane\\Sets"), QStringLiteral(".mnu"), menu, Taken::Refused,
            false, true,
            [](Desk& d, const QString& path, Seen& seen) { pickCustom(d, d.form->strips().setStrip, path, seen); },
            [](Desk& d, const QString& path) {
                const QString folder = path.left(path.lastIndexOf(u'\\'));
                return unless(gsCustomSetFile.compare(path, Qt::CaseInsensitive) == 0
                        && d.iniLine("CustomSetDir=").compare(QByteArray("CustomSetDir=" + cp(folder)), Qt::CaseInsensitive) == 0,
                    QStringLiteral("the set chosen is %1, the settings hold %2")
                        .arg(gsCustomSetFile, QString::fromLatin1(d.iniLine("CustomSetDir="))));
            }},
        {"custom pool's picker", QStringLiteral("C:\\Quorvane\\Pools"), QStringLiteral(".pool"),
            "_#Icons\\Tower.bmp:[Tower]TOWER;\r\n", Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) { pickCustom(d, d.form->strips().poolStrip, path, seen); },
            [](Desk& d, const QString& path) {
                return unless(d.form->poolFiles().poolButtonFile(52).compare(path, Qt::CaseInsensitive) == 0,
                    QStringLiteral("the custom pool is %1").arg(d.form->poolFiles().poolButtonFile(52)));
            }},
        {"Save Icon Bar Set's picker", QStringLiteral("C:\\Quorvane\\Sets"), QStringLiteral(".mnu"), menu,
            Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                d.dialogs[QStringLiteral("frmSaveIconBarSet")] = [&d, &path, &seen](QDialog& dlg) {
                    QTest::mouseClick(
                        dlg.findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(52)")), Qt::LeftButton);
                    pick(dlg, dlg.findChild<DirFrame*>(QStringLiteral("oDir")), path, d, seen);
                    // Its refusals name the folder as the folder list shows it, not as the
                    // picker holds it.
                    d.picked = false;
                };
                d.trigger("mnuSaveSet");
            },
            [](Desk& d, const QString& path) {
                return unless(d.form->sets().setButtonFile(52).compare(path, Qt::CaseInsensitive) == 0
                        && d.pf.readFile(path).contains("#300,"),
                    QStringLiteral("the custom set is %1").arg(d.form->sets().setButtonFile(52)));
            }},
        {"Save Custom Icon Pool's picker", QStringLiteral("C:\\Quorvane\\Pools"), QStringLiteral(".pool"),
            "_#Icons\\Tower.bmp:[Tower]TOWER;\r\n", Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                d.dialogs[QStringLiteral("frmSaveIconPool")] = [&d, &path, &seen](QDialog& dlg) {
                    pick(dlg, dlg.findChild<DirFrame*>(QStringLiteral("oDir")), path, d, seen);
                };
                d.trigger("mnuSavePool");
            },
            [](Desk& d, const QString& path) {
                return unless(d.pf.readFile(path).contains("_#Icons\\Castle.bmp:"),
                    QStringLiteral("the pool was not saved to ") + path);
            }},
        {"menu list's Save List dialog", QStringLiteral("C:\\Quorvane\\Cmd"), QStringLiteral(".qmf"), QByteArray(),
            Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                frmScriptCommandsList* w = d.list(false, true);
                QVERIFY(w);
                answerFileDialog(d, QStringLiteral("QVN Command Files"), path);
                seen.before = w->windowTitle();
                d.mark();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdSaveList")), Qt::LeftButton);
                seen.after = w->windowTitle();
            },
            [](Desk& d, const QString& path) {
                return unless(d.pf.readFile(path).startsWith("1`Tower`A tower`")
                        && d.iniLine("LastQmfFile=") == QByteArray("LastQmfFile=" + cp(path)),
                    QStringLiteral("the list holds %1, the settings %2")
                        .arg(QString::fromLatin1(d.pf.readFile(path)), QString::fromLatin1(d.iniLine("LastQmfFile="))));
            }},
        {"menu list's Load List dialog", QStringLiteral("C:\\Quorvane\\Cmd"), QStringLiteral(".qmf"),
            "1`Loaded`A loaded row`Draw` `0`#Scripts\\Loaded`1`\r\n", Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                frmScriptCommandsList* w = d.list(false, false);
                QVERIFY(w);
                answerFileDialog(d, QStringLiteral("QVN Command Files"), path);
                seen.before = Desk::column(w, 2).join(u'|') + u' ' + w->windowTitle();
                d.mark();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdLoadListFromFile")), Qt::LeftButton);
                seen.after = Desk::column(w, 2).join(u'|') + u' ' + w->windowTitle();
            },
            [](Desk& d, const QString& path) {
                return unless(d.iniLine("LastQmfFile=") == QByteArray("LastQmfFile=" + cp(path)),
                    QStringLiteral("the settings hold %1").arg(QString::fromLatin1(d.iniLine("LastQmfFile="))));
            }},
        {"Write Menu Fragment's dialog", QStringLiteral("C:\\Quorvane\\Mnu"), QStringLiteral(".mnu"), QByteArray(),
            Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                frmScriptCommandsList* w = d.list(true, true);
                QVERIFY(w);
                answerFileDialog(d, QStringLiteral("QVN Command Files"), path);
                seen.before = w->windowTitle();
                d.mark();
                QTest::mouseClick(
                    w->findChild<QPushButton*>(QStringLiteral("cmdWriteMenuFragment")), Qt::LeftButton);
                seen.after = w->windowTitle();
            },
            [](Desk& d, const QString& path) {
                return unless(d.pf.readFile(path).contains("A tower:|ScriptM #Scripts\\Tower;")
                        && d.iniLine("LastMnuFile=") == QByteArray("LastMnuFile=" + cp(path)),
                    QStringLiteral("the fragment holds %1, the settings %2")
                        .arg(QString::fromLatin1(d.pf.readFile(path)), QString::fromLatin1(d.iniLine("LastMnuFile="))));
            }},
        {"message window's Save", QStringLiteral("C:\\Quorvane\\Notes"), QStringLiteral(".rtf"), QByteArray(),
            Taken::Refused, false, true,
            [](Desk& d, const QString& path, Seen& seen) {
                answerFileDialog(d, QStringLiteral("Save Message Contents"), path);
                d.dialogs[QStringLiteral("frmMessage")] = [&d, &seen](QDialog& dlg) {
                    auto& w = static_cast<frmMessage&>(dlg);
                    seen.before = w.SaveFilename();
                    d.mark();
                    QTest::mouseClick(w.cmdBtn.at(3), Qt::LeftButton);
                    seen.after = w.SaveFilename();
                    QTest::mouseClick(w.cmdBtn.at(0), Qt::LeftButton);
                };
                modMessage::MessageForm(QStringLiteral("Three pictures are missing."), QStringLiteral("Missing"), 6,
                    false, false, true, QString(), 0, 0, 1);
            },
            [](Desk& d, const QString& path) {
                return unless(d.pf.readFile(path).contains("Three pictures are missing.")
                        && d.iniLine("LastSaveFile=") == QByteArray("LastSaveFile=" + cp(path)),
                    QStringLiteral("the settings hold %1").arg(QString::fromLatin1(d.iniLine("LastSaveFile="))));
            }},
        {"scan for new pictures", QStringLiteral("C:\\CC2\\Icons"), QStringLiteral(".bmp"), bmp, Taken::Reported, false,
            false,
            [](Desk& d, const QString&, Seen& seen) {
                d.mark();
                d.trigger("mnuScanAllPics");
                seen.after = plat::fromCp1252(d.pf.readFile(kAll));
            },
            [](Desk& d, const QString& path) {
                const QString name = path.mid(path.lastIndexOf(u'\\') + 1);
                if (!d.pf.readFile(kAll).contains(QByteArray("_#ICONS\\" + cp(name) + ":[];")))
                    return QStringLiteral("AllPics.Lst names no %1").arg(name);
                return readBack(d, QStringLiteral("#ICONS\\") + name, name.chopped(4));
            },
            Form::Pictures},
        {"script scan", QStringLiteral("C:\\CC2\\Scripts"), QStringLiteral(".scr"), "x\r\n", Taken::Reported, false,
            true,
            [](Desk& d, const QString&, Seen& seen) {
                frmScriptCommandsList* w = d.list(true, false);
                QVERIFY(w);
                d.mark();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdScanForScripts")), Qt::LeftButton);
                seen.after = Desk::column(w, 8).join(u'|');
            },
            // The script's row written as a menu fragment into a new menu file: the file's
            // lines are menu lines, and the command scan reads the item's command back.
            [](Desk& d, const QString& path) { return fragmentReadBack(d, path); }, Form::MenuLines},
        {"right-click menu list", QStringLiteral("C:\\CC2\\System"), QStringLiteral(".mnc"), "x\r\n", Taken::Reported,
            false, false,
            [](Desk& d, const QString&, Seen& seen) {
                d.mark();
                QTest::mouseClick(d.child<QPushButton>(QStringLiteral("chkCommands")), Qt::LeftButton);
                Spread& spr = d.form->commands().sprMNC();
                QStringList names;
                for (int r = 1; r <= spr.MaxRows(); ++r)
                    names << spr.GetText(1, r);
                seen.after = names.join(u'|');
            },
            [](Desk&, const QString&) { return QString(); }},
    };
    return all;
}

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

// Places the chosen file or folder where the route looks.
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
