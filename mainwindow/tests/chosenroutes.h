#pragma once

// The desk of the chosen-names test (tst_chosennames.cpp): the main window on a copy of the
// demo host, and the routes by which a file or folder chosen outside a text box comes into the
// program, each run to the choice of a path and asked afterwards what became of a path it took.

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

namespace chosenroutes {

inline const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
inline const QString kAll = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");

inline QByteArray cp(const QString& s) { return plat::toCp1252(s); }

// How the program holds a "\" of a native name in a path in Windows form, where "\"
// separates the names; the name on the disk holds the "\" itself.
inline const QChar kStandIn(0xF05C);
inline QString onDisk(QString path) { return path.replace(kStandIn, u'\\'); }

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
inline void answerFileDialog(Desk& d, const QString& caption, const QString& path)
{
    QString below = path.mid(2);
    below.replace(u'\\', u'/');
    const QString chosen = plat::toWindows(QFileInfo(d.pf.driveC()).canonicalFilePath() + onDisk(below));
    // A dialog that comes back after refusing the answer is cancelled.
    d.prompts.onFileDialog = [caption, chosen, answered = false](const modPrompt::FileDialogCall& call, int*) mutable {
        if (call.caption != caption || answered)
            return QString();
        answered = true;
        return chosen;
    };
}

// Goes to the folder of path in a picker control's owner, selects its file and presses OK;
// what the dialog shows before and after (whether it is still open, its folder and file).
inline void pick(QDialog& dlg, DirFrame* dir, const QString& path, Desk& d, Seen& seen, const char* ok = "cmdOK")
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
// "#" is the host folder; the name becomes the tooltip, whose field in the command list a
// backtick ends), an application's entry in the settings file (";" ends its menu file, "="
// its name), and the application's picture (an entry's "=", and "#" and "$" for the host
// folder, as every picture path is read); a script's item in a menu fragment, its name the
// label and its path the command (":" ends a name, ";" a command, and a name starting with
// "#" makes a line of the icon bars; the script's row in the lists a backtick ends); a
// right-click menu's path in a command, whose field in the command list a backtick ends.
enum class Form { None, Pictures, AppMenu, AppPicture, MenuLines, Commands };

inline QString marksOf(Form form)
{
    switch (form) {
    case Form::Pictures:
        return QStringLiteral("[]#`");
    case Form::AppMenu:
        return QStringLiteral(";=");
    case Form::AppPicture:
        return QStringLiteral("=#$");
    case Form::MenuLines:
        return QStringLiteral(":;#`");
    case Form::Commands:
        return QStringLiteral("`");
    case Form::None:
        break;
    }
    return QString();
}

// The end of a refusal's sentence for a mark of the form.
inline QString reads(Form form, const QString& mark)
{
    if (mark == QLatin1String("`")) {
        if (form == Form::Pictures)
            return QStringLiteral("this name becomes the picture's tooltip, whose line in the command list reads \"`\" "
                                  "as the end of a field");
        return QStringLiteral(
            "the command this name is written in goes into the command list, which reads \"`\" as the end of a field");
    }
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

inline QString unless(bool ok, const QString& fault) { return ok ? QString() : fault; }

// The custom set or pool chosen with the folder picker from the strip's custom button.
inline void pickCustom(Desk& d, AppStrip* strip, const QString& path, Seen& seen)
{
    d.dialogs[QStringLiteral("frmDir")] = [&d, &path, &seen](QDialog& dlg) {
        pick(dlg, static_cast<frmDir&>(dlg).oDir, path, d, seen);
    };
    QTest::mouseClick(strip->button(52), Qt::LeftButton);
}

// What the pool reader gives back of AllPics.Lst, and the ALL pool shown from it: the picture
// of the file's own name at its path. A fault, or "".
inline QString readBack(Desk& d, const QString& bitmap, const QString& name)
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
inline QString fragmentReadBack(Desk& d, const QString& script)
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

inline const std::vector<Route>& routes()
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
            [](Desk&, const QString&) { return QString(); }, Form::Commands},
    };
    return all;
}

}  // namespace chosenroutes
