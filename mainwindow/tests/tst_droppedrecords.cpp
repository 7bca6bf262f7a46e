// Button records that another program drags onto the bars and the pools: texts in the form of
// the program's own drag texts (another run of it, or a text selection), which were never
// read from the host's files. They enter those files as typed text does: a picture path or
// name the files cannot hold, a tooltip or command with a character the code page lacks, a
// "]" in the tooltip, or a backtick in the tooltip, the command or the picture's name (which
// becomes the tooltip), which the master command list would read as the end of a field,
// refuses the drop with one box, hands nothing back (the other program keeps its text),
// adds nothing and writes nothing; control characters in the texts become blanks. Only what
// a drop writes is checked: a text-only (Alt) drop takes no picture name.
// A record refused is refused on its way (the other program is told nothing was taken) and
// its box shows when the drag ends over the target; a drop that comes all the same is
// refused by the drop. The drags are sent as the desktop delivers them, with no source in
// this program; the real drags of the drag table do the same under a window manager.
#include "dragdesk.h"

#include "platform/textfile.h"
#include "services/core/ButtonTag.h"

#include <QDirIterator>
#include <QMimeData>

namespace {

const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kCustom = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");

QByteArray cp(const QString& s) { return plat::toCp1252(s); }

enum class Target {
    BarButton,  // bar 3's Legend
    BarSurface,  // bar 3 past Scale, its last button
    AllPool,  // the ALL pool where no picture is
    PoolPicture,  // the ALL pool's Castle
    CustomPool,  // a custom pool where no picture is
};

QString record(const QString& key, const QString& path, const QString& tip, const QString& cmd)
{
    ButtonTag t;
    t.append(u"BAR", u"3").append(u"IDX", u"99").append(u"KEY", key);
    t.append(u"BMPPATH", path).append(u"TIP", tip).append(u"CMD", cmd);
    return t.take();
}

const QString kCodePage = QStringLiteral("only Western European characters (Windows code page 1252).");

QString pictureRefusal(const QString& name, const QString& character = QStringLiteral("\"→\" (U+2192)"))
{
    return QStringLiteral("Bad Character: ") + character
        + QStringLiteral(" cannot be used: it is in the name of the file ") + name
        + QStringLiteral(", and the files this name is saved in hold ") + kCodePage;
}

// A path or name holding a mark of the pool and button lines, which would read it back as
// another picture.
QString markRefusal(const QString& name, const QString& character, const QString& point, const QString& reads)
{
    return QStringLiteral("Bad Character: \"") + character + QStringLiteral("\" (") + point
        + QStringLiteral(") cannot be used: it is in the name of the file ") + name
        + QStringLiteral(", and the pool and menu lines this name is saved in read \"") + character
        + QStringLiteral("\" as ") + reads + QLatin1Char('.');
}

QString textRefusal(const QString& character = QStringLiteral("\"→\" (U+2192)"))
{
    return QStringLiteral("Bad Character: ") + character
        + QStringLiteral(" cannot be used: the files this text is saved in hold ") + kCodePage;
}

const QString kTooltipRefusal = QStringLiteral("Bad Tooltip: ']' cannot be used in a tooltip");

// The command scan takes a tooltip and a command into the master command list, whose fields a
// backtick separates; a picture's name becomes its tooltip when it has none.
QString backtickRefusal(const char* title, const char* in)
{
    return QLatin1String(title) + QStringLiteral(": A backtick (`) cannot be used in ") + QLatin1String(in)
        + QStringLiteral(": the command lists use it to separate their fields.");
}

QString backtickInNameRefusal(const QString& name)
{
    return QStringLiteral("Bad Character: \"`\" (U+0060) cannot be used: it is in the name of the file ") + name
        + QStringLiteral(", and this name becomes the picture's tooltip, whose line in the command list reads \"`\" "
                         "as the end of a field.");
}

// Every file on drive C but the log, with its bytes.
QMap<QString, QByteArray> filesOf(const qvtest::ProgramFolder& pf)
{
    QMap<QString, QByteArray> out;
    const QString root = pf.driveC();
    const QString log = pf.nativeOf(QStringLiteral("C:\\Quorvane\\Log"));
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(log))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.insert(path.mid(root.size()), f.readAll());
    }
    return out;
}

struct Desk : DragDesk {
    QStringList asked;

    Desk()
    {
        // The demo host's picture library, which a save reads for the bars' library pictures.
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        for (const char* name : {"Arrow", "Château"})
            pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\%1.bmp").arg(QString::fromUtf8(name)), bmp(qRgb(0, 90, 160)));
        pf.writeFile(kCustom, "_#Icons\\Tower.bmp:[A tower]TOWER;\r\n");
        // Each question a drop asks is answered Yes.
        next = [this](QDialog& dlg) {
            asked << dlg.objectName();
            if (auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
        };
    }

    void saveSet()
    {
        const auto answer = next;
        next = [](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("frmSaveIconBarSet"))
                dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        };
        QTest::mouseClick(child<QPushButton>("cmdSaveIconBarSet"), Qt::LeftButton);
        next = answer;
    }

    void openCustomPool()
    {
        QString file = kCustom;
        QVERIFY(form->bLoadIconPoolImages(52, file));
        form->pools().setPoolButtons(true, true);
        form->pools().UnClickAllOptPool(52);
        QCOMPARE(pool()->ImageCount(), 1);
    }

    // Where a target is, in the widget that takes the drop.
    std::pair<QWidget*, QPoint> place(Target t) const
    {
        IconBar* b = bar(3);
        switch (t) {
        case Target::BarButton:
            return {b, b->elementRect(2, false).center()};
        case Target::BarSurface: {
            const QRect last = b->elementRect(b->ButtonCount(), false);
            const QPoint at = b->width() < b->height() ? QPoint(last.center().x(), last.bottom() + 3 * last.height())
                                                       : QPoint(last.right() + 3 * last.width(), last.center().y());
            return {b, at};
        }
        case Target::PoolPicture: {
            const QRect r = pool()->element(pool()->nSearch(QStringLiteral("CASTLE"), 1, 1)).image;
            return {pool()->hWnd(),
                QPoint((r.left() + r.width() / 2) / plat::twipsPerPixelX(),
                    (r.top() + r.height() / 2) / plat::twipsPerPixelY())};
        }
        case Target::AllPool:
        case Target::CustomPool:
            return {pool()->hWnd(), QPoint(pool()->hWnd()->width() / 2, pool()->hWnd()->height() - 10)};
        }
        return {};
    }

    // The text dragged from another program, which offers every action, onto the target
    // with the keys held, as the desktop delivers it: over the target and then dropped, or,
    // when the target refuses it on its way, let go there (the drag leaves it with the
    // pointer over it). straight: the drop alone, as a program that drops whatever the
    // answer was would. The action handed back; nothing for a refused drag or drop.
    Qt::DropAction drop(Target t, const QString& text, Qt::KeyboardModifiers keys, bool straight) const
    {
        const auto [widget, at] = place(t);
        QMimeData data;
        data.setText(text);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        if (!straight) {
            QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(widget, &enter);
            // As the application hands them on: a move after an entry the target took.
            QDragMoveEvent move(at, offered, &data, Qt::LeftButton, keys);
            if (enter.isAccepted())
                QCoreApplication::sendEvent(widget, &move);
            if (!enter.isAccepted() || !move.isAccepted()) {
                QCursor::setPos(widget->mapToGlobal(at));
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(widget, &leave);
                return Qt::IgnoreAction;
            }
        }
        QDropEvent dropped(at, offered, &data, Qt::NoButton, keys);
        // Straight to the target: the application hands a drop only to a target that took
        // the drag's entry.
        if (straight)
            static_cast<QObject*>(widget)->event(&dropped);
        else
            QCoreApplication::sendEvent(widget, &dropped);
        return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
    }

    // What a drop could change: bar 3's buttons, the pool's pictures, the button shown and
    // the picture selected.
    QStringList state() const
    {
        QStringList s;
        for (int i = 1; i <= bar(3)->ButtonCount(); ++i)
            s << bar(3)->element(i)->tag;
        for (int i = 1; i <= pool()->ImageCount(); ++i)
            s << pool()->sGetImgTag(i);
        s << QStringLiteral("current %1, selected %2").arg(bar(3)->CurrentButton()).arg(pool()->SelectedIndex());
        return s;
    }
};

bool onPool(Target t) { return t == Target::AllPool || t == Target::PoolPicture || t == Target::CustomPool; }

}  // namespace

class TestDroppedRecords : public QObject
{
    Q_OBJECT
private slots:
    void recordsAreCheckedWhereTheyEnter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("straight");  // the drop alone, with no drag over the target before it
        QTest::addColumn<QString>("box");  // the refusal's box; "" for a drop that is taken
        QTest::addColumn<QString>("line");  // what the file then holds, for a drop that is taken

        const int plain = int(Qt::NoModifier);
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        const int alt = int(Qt::AltModifier);
        const QString arrowPath = QStringLiteral("#Icons\\Arrow→Tree.bmp");
        const QString arrowPicture
            = record(QStringLiteral("ARR"), arrowPath, QStringLiteral("arrow"), QStringLiteral("ARR"));
        const QString path = QStringLiteral("#Icons\\Arrow.bmp");
        const QString arrowTip
            = record(QStringLiteral("ARR"), path, QStringLiteral("arrow → tree"), QStringLiteral("ARR"));
        const QString arrowCmd = record(QStringLiteral("ARR"), path, QStringLiteral("arrow"), QStringLiteral("ARR→"));
        const QString endInTip = record(QStringLiteral("ARR"), path, QStringLiteral("arrow]2"), QStringLiteral("ARR"));

        // A refusal is made on the drag's way, and by the drop itself when a drop comes all
        // the same.
        const auto refused = [](const QString& row, const QString& text, Target target, int keys, const QString& box) {
            for (const bool straight : {false, true}) {
                QTest::addRow("%s%s", qPrintable(row), straight ? ", dropped all the same" : "")
                    << text << int(target) << keys << straight << box << QString();
            }
        };
        const auto taken = [](const char* row, const QString& text, Target target, int keys, const char* line) {
            QTest::addRow("%s", row) << text << int(target) << keys << false << QString() << QString::fromUtf8(line);
        };

        struct Where {
            Target target;
            int keys;
            const char* name;
        };
        // A whole record or its picture is written: every refusal of a picture path.
        for (const Where& w :
            {Where{Target::BarButton, plain, "a bar button"}, Where{Target::BarButton, ctrl, "a bar button, Ctrl"},
                Where{Target::BarButton, shift, "a bar button, Shift"}, Where{Target::BarSurface, plain, "a bar's end"},
                Where{Target::BarSurface, ctrl, "a bar's end, Ctrl"}, Where{Target::AllPool, plain, "the ALL pool"},
                Where{Target::AllPool, ctrl, "the ALL pool, Ctrl"},
                Where{Target::PoolPicture, shift, "a pool picture, Shift"},
                Where{Target::CustomPool, plain, "a custom pool"}}) {
            refused(QStringLiteral("arrow in the picture's path on %1").arg(QLatin1String(w.name)), arrowPicture,
                w.target, w.keys, pictureRefusal(arrowPath));
        }
        refused(QStringLiteral("arrow in the picture's name on a bar's end"),
            QStringLiteral("KEY:ARR;BMP:Arrow→Tree;BMPPATH:#Icons\\Arrow.bmp;TIP:arrow;CMD:ARR`"), Target::BarSurface,
            plain, pictureRefusal(QStringLiteral("Arrow→Tree")));
        refused(QStringLiteral("arrow in the key on the ALL pool"),
            record(QStringLiteral("ARR→"), path, QStringLiteral("arrow"), QStringLiteral("ARR")), Target::AllPool,
            plain, pictureRefusal(QStringLiteral("ARR→")));
        refused(QStringLiteral("a bell in the picture's path on a custom pool"),
            record(QStringLiteral("ARR"), QStringLiteral("#Icons\\Arr\aow.bmp"), QStringLiteral("arrow"),
                QStringLiteral("ARR")),
            Target::CustomPool, plain,
            pictureRefusal(QStringLiteral("#Icons\\Arr\aow.bmp"), QStringLiteral("A control character (U+0007)")));

        // Marks of the pool and button lines in a picture's path, name or key.
        const QString tipStart = QStringLiteral("the start of the picture's tooltip");
        const QString puits = QStringLiteral("#Icons\\Puits[1].bmp");
        const QString puitsPicture
            = record(QStringLiteral("PUITS"), puits, QStringLiteral("well"), QStringLiteral("W"));
        for (const Where& w :
            {Where{Target::BarButton, plain, "a bar button"}, Where{Target::BarButton, shift, "a bar button, Shift"},
                Where{Target::BarSurface, plain, "a bar's end"}, Where{Target::AllPool, plain, "the ALL pool"},
                Where{Target::PoolPicture, shift, "a pool picture, Shift"},
                Where{Target::CustomPool, ctrl, "a custom pool, Ctrl"}}) {
            refused(QStringLiteral("[ in the picture's path on %1").arg(QLatin1String(w.name)), puitsPicture, w.target,
                w.keys, markRefusal(puits, QStringLiteral("["), QStringLiteral("U+005B"), tipStart));
        }
        refused(QStringLiteral("] in the picture's path on the ALL pool"),
            record(QStringLiteral("MAISON"), QStringLiteral("#Icons\\Maison]crochet.bmp"), QStringLiteral("house"),
                QStringLiteral("H")),
            Target::AllPool, plain,
            markRefusal(QStringLiteral("#Icons\\Maison]crochet.bmp"), QStringLiteral("]"), QStringLiteral("U+005D"),
                QStringLiteral("the end of the picture's tooltip")));
        refused(QStringLiteral("# in the picture's path on a bar's end"),
            record(QStringLiteral("MOULIN"), QStringLiteral("#Icons\\Moulin #2.bmp"), QStringLiteral("mill"),
                QStringLiteral("M")),
            Target::BarSurface, plain,
            markRefusal(QStringLiteral("#Icons\\Moulin #2.bmp"), QStringLiteral("#"), QStringLiteral("U+0023"),
                QStringLiteral("the CC2 folder")));
        refused(QStringLiteral("$ in a path outside the host folder on a custom pool"),
            record(QStringLiteral("COST"), QStringLiteral("C:\\Art\\Cost$.bmp"), QStringLiteral("cost"),
                QStringLiteral("C")),
            Target::CustomPool, plain,
            markRefusal(QStringLiteral("C:\\Art\\Cost$.bmp"), QStringLiteral("$"), QStringLiteral("U+0024"),
                QStringLiteral("the CC2 folder")));
        refused(QStringLiteral("[ in the picture's name on a bar's end"),
            QStringLiteral("KEY:PUITS;BMP:Puits[1];TIP:well;CMD:W`"), Target::BarSurface, plain,
            markRefusal(QStringLiteral("Puits[1]"), QStringLiteral("["), QStringLiteral("U+005B"), tipStart));
        refused(QStringLiteral("# in the key on the ALL pool"),
            record(QStringLiteral("MOULIN #2"), path, QStringLiteral("arrow"), QStringLiteral("ARR")), Target::AllPool,
            plain,
            markRefusal(QStringLiteral("MOULIN #2"), QStringLiteral("#"), QStringLiteral("U+0023"),
                QStringLiteral("the CC2 folder")));

        // The texts: on every drop that writes them, the text-only drop included.
        refused(QStringLiteral("arrow in the tooltip on a bar button, Alt"), arrowTip, Target::BarButton, alt,
            textRefusal());
        refused(
            QStringLiteral("arrow in the tooltip on a bar's end"), arrowTip, Target::BarSurface, plain, textRefusal());
        refused(QStringLiteral("arrow in the tooltip on a pool picture, Alt"), arrowTip, Target::PoolPicture, alt,
            textRefusal());
        refused(
            QStringLiteral("arrow in the command on the ALL pool"), arrowCmd, Target::AllPool, plain, textRefusal());
        refused(QStringLiteral("arrow in the command on a custom pool, Ctrl"), arrowCmd, Target::CustomPool, ctrl,
            textRefusal());
        refused(QStringLiteral("']' in the tooltip on a bar button, Alt"), endInTip, Target::BarButton, alt,
            kTooltipRefusal);
        refused(
            QStringLiteral("']' in the tooltip on a bar's end"), endInTip, Target::BarSurface, plain, kTooltipRefusal);
        refused(
            QStringLiteral("']' in the tooltip on the ALL pool"), endInTip, Target::AllPool, plain, kTooltipRefusal);

        // A backtick in a tooltip, a command or a picture's name.
        const QString tickInTip
            = record(QStringLiteral("ARR"), path, QStringLiteral("MountainsX`Y"), QStringLiteral("ARR"));
        const QString tickInCmd = record(QStringLiteral("ARR"), path, QStringLiteral("arrow"), QStringLiteral("A`B"));
        const QString tickPath = QStringLiteral("#Icons\\Tick`a.bmp");
        const QString tickInFile = record(QStringLiteral("TICK"), tickPath, QString(), QStringLiteral("T"));
        refused(QStringLiteral("backtick in the tooltip on a bar's end"), tickInTip, Target::BarSurface, plain,
            backtickRefusal("Bad Tooltip", "a tooltip"));
        refused(QStringLiteral("backtick in the tooltip on a bar button, Alt"), tickInTip, Target::BarButton, alt,
            backtickRefusal("Bad Tooltip", "a tooltip"));
        refused(QStringLiteral("backtick in the tooltip on the ALL pool"), tickInTip, Target::AllPool, plain,
            backtickRefusal("Bad Tooltip", "a tooltip"));
        refused(QStringLiteral("backtick in the command on a pool picture, Alt"), tickInCmd, Target::PoolPicture, alt,
            backtickRefusal("Bad Character", "a command"));
        refused(QStringLiteral("backtick in the command on a custom pool"), tickInCmd, Target::CustomPool, plain,
            backtickRefusal("Bad Character", "a command"));
        refused(QStringLiteral("backtick in the picture file's name on the ALL pool"), tickInFile, Target::AllPool,
            plain, backtickInNameRefusal(tickPath));
        refused(QStringLiteral("backtick in the picture file's name on a bar button, Shift"), tickInFile,
            Target::BarButton, shift, backtickInNameRefusal(tickPath));
        refused(QStringLiteral("backtick in the picture's name on a bar's end"),
            QStringLiteral("KEY:TICK;BMP:Tick`a;BMPPATH:#Icons\\Arrow.bmp;TIP:;CMD:T`"), Target::BarSurface, plain,
            backtickInNameRefusal(QStringLiteral("Tick`a")));

        // Taken: control characters become blanks; names the code page holds stay; a
        // text-only drop takes the texts of a record whose picture could not be written.
        const QString controls
            = record(QStringLiteral("ARR"), path, QStringLiteral("t\ai\x1Ap"), QStringLiteral("ARR\tX\r\nY"));
        taken("control characters on a bar's end", controls, Target::BarSurface, plain,
            "#303,#Icons\\Arrow.bmp:[t i p]ARR X Y;\r\n");
        taken("control characters on the ALL pool", controls, Target::AllPool, plain,
            "_#Icons\\Arrow.bmp:[t i p]ARR X Y;\r\n");
        taken("control characters on a custom pool", controls, Target::CustomPool, plain,
            "_#Icons\\Arrow.bmp:[t i p]ARR X Y;\r\n");
        const QString held = record(QStringLiteral("CHÂTEAU"), QStringLiteral("#Icons\\Château.bmp"),
            QStringLiteral("Größe"), QStringLiteral("GR"));
        taken("Château and Größe on a bar's end", held, Target::BarSurface, plain,
            "#303,#Icons\\Château.bmp:[Größe]GR;\r\n");
        taken("Château and Größe on the ALL pool", held, Target::AllPool, plain, "_#Icons\\Château.bmp:[Größe]GR;\r\n");
        taken("arrow in the picture's path on a bar button, Alt", arrowPicture, Target::BarButton, alt,
            "#301,#Icons\\Legend.bmp:[arrow]ARR;\r\n");
        taken("arrow in the picture's path on a pool picture, Alt", arrowPicture, Target::PoolPicture, alt,
            "_#Icons\\Castle.bmp:[arrow]ARR;\r\n");
        // Names without the lines' marks are written as they are; "$" after the "#" mark is a
        // plain character.
        const QString costs = record(
            QStringLiteral("COST$"), QStringLiteral("#Icons\\Cost$.bmp"), QStringLiteral("cost"), QStringLiteral("C"));
        taken("$ after the # mark on a bar's end", costs, Target::BarSurface, plain,
            "#303,#Icons\\Cost$.bmp:[cost]C;\r\n");
        taken("$ after the # mark on the ALL pool", costs, Target::AllPool, plain, "_#Icons\\Cost$.bmp:[cost]C;\r\n");
        const QString mill = record(QStringLiteral("MOULIN 2"), QStringLiteral("#Icons\\Moulin 2.bmp"),
            QStringLiteral("mill"), QStringLiteral("M"));
        taken("Moulin 2 on a custom pool", mill, Target::CustomPool, plain, "_#Icons\\Moulin 2.bmp:[mill]M;\r\n");
        taken("[ in the picture's path on a bar button, Alt", puitsPicture, Target::BarButton, alt,
            "#301,#Icons\\Legend.bmp:[well]W;\r\n");
        // A folder's backtick reaches no tooltip; a text-only drop takes no name.
        taken("backtick in a folder of the picture's path on the ALL pool",
            record(QStringLiteral("TICKFOLDER"), QStringLiteral("#Icons`\\Arrow.bmp"), QString(), QStringLiteral("A")),
            Target::AllPool, plain, "_#Icons`\\Arrow.bmp:[Arrow]A;\r\n");
        taken("backtick in the picture file's name on a bar button, Alt",
            record(QStringLiteral("TICK"), tickPath, QStringLiteral("tick"), QStringLiteral("T")), Target::BarButton,
            alt, "#301,#Icons\\Legend.bmp:[tick]T;\r\n");
    }
    void recordsAreCheckedWhereTheyEnter()
    {
        QFETCH(QString, text);
        QFETCH(int, target);
        QFETCH(int, keys);
        QFETCH(bool, straight);
        QFETCH(QString, box);
        QFETCH(QString, line);
        const Target t = Target(target);
        Desk d;
        if (t == Target::CustomPool)
            d.openCustomPool();
        // A save first, so that a save after the drop writes the same bytes when nothing changed.
        d.saveSet();
        QCoreApplication::processEvents();
        const QMap<QString, QByteArray> before = filesOf(d.pf);
        const QStringList stateBefore = d.state();
        d.prompts.boxes.clear();
        d.asked.clear();

        const Qt::DropAction handedBack = d.drop(t, text, Qt::KeyboardModifiers(keys), straight);
        QCoreApplication::processEvents();
        QStringList boxes;
        for (const modPrompt::MsgBoxCall& b : std::as_const(d.prompts.boxes))
            boxes << b.title + QStringLiteral(": ") + b.text;
        const QStringList stateAfter = d.state();
        d.prompts.boxes.clear();
        d.saveSet();
        QCoreApplication::processEvents();
        QVERIFY2(d.prompts.boxes.isEmpty(), qPrintable(d.prompts.boxes.value(0).text));
        const QMap<QString, QByteArray> after = filesOf(d.pf);

        if (!box.isEmpty()) {
            QCOMPARE(boxes, QStringList{box});
            QCOMPARE(d.asked, QStringList());
            // Nothing handed back: the other program keeps what it dragged.
            QCOMPARE(handedBack, Qt::IgnoreAction);
            // Nothing added or made current, and after a save every file as it was.
            QCOMPARE(stateAfter, stateBefore);
            QCOMPARE(after.keys(), before.keys());
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
            return;
        }
        QCOMPARE(handedBack, Qt::CopyAction);
        const QByteArray written = d.pf.readFile(t == Target::CustomPool ? kCustom
                : onPool(t)                                              ? DragDesk::kAll
                                                                         : kCity);
        QVERIFY2(written.contains(cp(line)),
            qPrintable(plat::fromCp1252(written) + QStringLiteral(" | boxes: ") + boxes.join(u'|')));
        for (const QString& b : std::as_const(boxes))
            QVERIFY2(!b.startsWith(QLatin1String("Bad ")), qPrintable(b));
    }
};

QTEST_MAIN(TestDroppedRecords)
#include "tst_droppedrecords.moc"
