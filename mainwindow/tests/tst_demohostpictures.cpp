// The demo host as a first run meets it: start-up reads the host's version, chooses between
// the library's bitmaps and its icons, and puts the picture lists of that edition in place.
// Then every picture that a button line of the host's menu files names goes through the icon
// bar, and every entry of the two lists through the pool reader's choice between a library
// picture and a picture file, in the kind of library picture the first run chose and in
// the other one the user may switch to; then the pool view draws the built-in pictures.
// Nothing may be missing but the one picture the city menu names on purpose without a file
// (and, as bitmaps, the three pictures the library holds as icons only).
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainStartup.h"

#include "services/core/CMessageHandler.h"
#include "iconviews/IconBarModel.h"
#include "iconviews/ImageView.h"
#include "files/filesglobals.h"
#include "services/core/globals.h"
#include "iconviews/modBitmap.h"
#include "services/modFrmMainPaths.h"
#include "services/core/modUtil_2.h"
#include "services/core/modUtilFile.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include "platform/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QVBoxLayout>
#include <QTest>

#include <optional>

namespace {

const QString kSourceHost = QStringLiteral(QV_SOURCE_DIR "/demo/CC2");
const QString kBuiltHost = qvtest::demoHost();
const QString kShippedData = QStringLiteral(QV_SOURCE_DIR "/data");
const QString kMissingOnPurpose = QStringLiteral("#Icons\\Lighthouse.bmp");

void copyNative(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        copyNative(file, to + QLatin1Char('/') + QDir(from).relativeFilePath(file));
    }
}

QStringList linesOf(const QString& winPath)
{
    const plat::Result<QStringList> lines = plat::readTextLines(winPath);
    if (!lines)
        qFatal("cannot read %s", qPrintable(winPath));
    return lines.value();
}

// The fields of a button line ("#" position "," bitmap ":[" tip "]" command ";") or of a
// pool line ("_" bitmap ":[" tip "]" command ";"), split as the set and pool readers do.
struct Record {
    QString pos;
    QString bitmap;
    QString tip;
    QString cmd;
};
std::optional<Record> record(const QString& rawLine)
{
    const QString line = rawLine.trimmed();
    if (!(line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('_'))) || !line.endsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype open = line.indexOf(QLatin1Char('['));
    const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
    if (open < 0 || close < 0)
        return std::nullopt;
    Record r;
    const qsizetype start = line.startsWith(QLatin1Char('#')) ? line.indexOf(QLatin1Char(',')) + 1 : 1;
    if (start <= 0 || start >= open)
        return std::nullopt;
    r.pos = line.startsWith(QLatin1Char('#')) ? line.mid(1, start - 2) : QString();
    r.bitmap = line.mid(start, open - 1 - start);
    r.tip = line.mid(open + 1, close - open - 1);
    r.cmd = line.mid(close + 1, line.size() - close - 2);
    return r;
}

bool endsInPictureExtension(const QString& s)
{
    return s.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive)
        || s.endsWith(QLatin1String(".DIB"), Qt::CaseInsensitive);
}

// The picture's name: the bitmap less its host-folder mark, its folder and its extension.
QString pictureName(const QString& bitmap)
{
    QString name = bitmap;
    if (name.contains(QLatin1Char('#')))
        name = name.mid(name.lastIndexOf(QLatin1Char('#')) + 1);
    if (name.contains(QLatin1Char('\\')))
        name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (endsInPictureExtension(name))
        name = name.left(name.lastIndexOf(QLatin1Char('.')));
    return name;
}

// A first run of the program in a fresh program folder holding the shipped data files, with
// the demo host at C:\CC2 (its own fcw32.exe, or one of the given version).
struct DemoFirstRun {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;

    explicit DemoFirstRun(const QString& hostVersion)
    {
        copyTree(kSourceHost, pf.nativeOf(QStringLiteral("C:\\CC2")));
        copyNative(kBuiltHost + QStringLiteral("/fcwlang.dll"), pf.nativeOf(QStringLiteral("C:\\CC2\\fcwlang.dll")));
        if (hostVersion.isEmpty()) {
            copyNative(kBuiltHost + QStringLiteral("/fcw32.exe"), pf.nativeOf(QStringLiteral("C:\\CC2\\fcw32.exe")));
        } else {
            const QByteArray block = qvtest::pe::buildVersionBlock(
                {{QStringLiteral("040904E4"), {{QStringLiteral("ProductVersion"), hostVersion}}}},
                {0x0409 | 1252u << 16});
            pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), qvtest::pe::buildVersionPe(block));
        }
        for (const char* sub : {"Quorvane.ini", "Lexovia.ini", "Backup", "ExePics"}) {
            const QString from = kShippedData + QLatin1Char('/') + QLatin1String(sub);
            if (QFileInfo(from).isDir())
                copyTree(from, pf.nativePath() + QLatin1Char('/') + QLatin1String(sub));
            else
                copyNative(from, pf.nativePath() + QLatin1Char('/') + QLatin1String(sub));
        }
        // The host's registry entry names C:\CC2.
        copyNative(QStringLiteral(QV_TEST_DATA_DIR "/host.user.reg"), pf.prefix() + QStringLiteral("/user.reg"));

        resetFilesGlobals();
        modMain::resetExitForTests();
        modMain::Main();
    }
    ~DemoFirstRun()
    {
        delete modMain::mainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::resetExitForTests();
        CMessageHandler::setAbnormalCloseHook({});
        gMsgHandler.reset();
        resetFilesGlobals();
    }
};

// The boxes a first run shows on this host besides the pictures: the start-up set finds no
// bar places in the test's registry, and the first-run hint starts a help viewer the test
// does not have.
QStringList unexpectedBoxes(QStringList texts)
{
    texts.removeAll(QStringLiteral("Can't retrieve registry subkey settings for CC2 IconBars"));
    texts.removeAll(QStringLiteral(
        "You may want to scan for new icons right away.\r\n\r\nIn the Pools menu, choose 'Scan for new Pool icons'."));
    texts.removeAll(QStringLiteral("Could not load Help"));
    return texts;
}

}  // namespace

class TestDemoHostPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsFound_data()
    {
        QTest::addColumn<QString>("hostVersion");  // "" for the demo host's own fcw32.exe
        QTest::addColumn<bool>("icons");  // the kind the first run chooses
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("switched");  // then the user switches to the other kind
        QTest::addColumn<QStringList>("withoutPicture");  // list entries nothing shows
        QStringList iconsOnlyInBothLists;
        for (const char* list : {"Lang.Lst", "AllPics.Lst"})
            for (const char* icon : {"ICON_BOX", "ICON_CIRCLE", "ICON_LINE"})
                iconsOnlyInBothLists
                    << QStringLiteral("C:\\Quorvane\\Pools\\%1: %2").arg(QLatin1String(list), QLatin1String(icon));
        QTest::newRow("the demo host: icons") << QString() << true << "Pro" << false << QStringList();
        // The three icons of the library's own have no bitmap; everything else still shows.
        QTest::newRow("the demo host switched to bitmaps")
            << QString() << true << "Pro" << true << iconsOnlyInBothLists;
        QTest::newRow("a 6.038 host: bitmaps") << "6.038" << false << "6038" << false << QStringList();
        QTest::newRow("a 6.038 host switched to icons") << "6.038" << false << "6038" << true << QStringList();
    }
    void everyPictureIsFound()
    {
        QFETCH(QString, hostVersion);
        QFETCH(bool, icons);
        QFETCH(QString, edition);
        QFETCH(bool, switched);
        QFETCH(QStringList, withoutPicture);
        DemoFirstRun run(hostVersion);
        QVERIFY(modMain::mainForm());
        QCOMPARE(run.exits.calls, 0);
        QCOMPARE(unexpectedBoxes(run.prompts.texts()), QStringList());
        QCOMPARE(bPicsAreIcons, icons);
        const QString lang = QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst");
        const QString allPics = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");
        // The shipped lists, with whatever the first run's library update added to them.
        for (const char* list : {"Lang", "AllPics"}) {
            const QByteArray shipped = run.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\") + QLatin1String(list)
                + u'_' + edition + QStringLiteral(".Lst"));
            const QByteArray now = run.pf.readFile(
                QStringLiteral("C:\\Quorvane\\Pools\\") + QLatin1String(list) + QStringLiteral(".Lst"));
            for (const QByteArray& line : shipped.split('\n'))
                QVERIFY2(now.contains(line), line.constData());
        }
        // As the main window's toggle does: every later lookup looks for the other kind.
        if (switched)
            bPicsAreIcons = !icons;

        // Every button line of every host menu file, on a bar prepared as the set reader
        // prepares one; the tag is the set reader's.
        QStringList missing;
        QStringList notFromLibrary;
        int buttons = 0;
        const QStringList menus
            = QDir(run.pf.nativeOf(QStringLiteral("C:\\CC2"))).entryList({QStringLiteral("*.mnu")}, QDir::Files);
        QCOMPARE(menus.size(), 3);
        for (const QString& menu : menus) {
            IconBarModel bar;
            bar.setMaxButtons(1000);
            bar.setBitmapDll(gsPicDll);
            bar.setIconDir(gsCC2IconDir);
            for (const QString& line : linesOf(QStringLiteral("C:\\CC2\\") + menu)) {
                const std::optional<Record> r = record(line);
                if (!r || !line.startsWith(QLatin1Char('#')))
                    continue;
                const QString name = pictureName(r->bitmap);
                const QString tag = QStringLiteral("POS:") + r->pos + QStringLiteral(";BAR:0;BMP:") + name
                    + QStringLiteral(";KEY:") + name + QStringLiteral(";TIP:") + r->tip + QStringLiteral(";CMD:")
                    + r->cmd + QStringLiteral("`BMPPATH:") + r->bitmap + QLatin1Char(';');
                bar.AddIcon(name, r->tip, tag);
                ++buttons;
                const IconBarElement* e = bar.element(bar.ButtonCount());
                QVERIFY(e);
                QVERIFY2(!e->picture.isNull(), qPrintable(menu + QStringLiteral(": ") + line));
                // A bare name is a library picture, never a file that happens to be there.
                if (!r->bitmap.contains(QLatin1Char('\\')) && !e->tag.contains(QStringLiteral(";DLL:1;")))
                    notFromLibrary << menu + QLatin1Char(' ') + r->bitmap;
            }
            const QStringList barMissing = bar.MissingPics().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            for (const QString& m : barMissing)
                missing << menu + QLatin1Char(' ') + m;
        }
        QVERIFY(buttons > 90);
        QCOMPARE(missing, QStringList{QStringLiteral("city.mnu ") + kMissingOnPurpose});
        QCOMPARE(notFromLibrary, QStringList());

        // Every entry of both lists: a library picture when the pool reader takes it for
        // one and the library holds it, else a picture file in the host folder.
        QStringList missingInLists;
        int entries = 0;
        for (const QString& list : {lang, allPics}) {
            for (const QString& line : linesOf(list)) {
                const std::optional<Record> r = record(line);
                QVERIFY2(r && line.startsWith(QLatin1Char('_')), qPrintable(list + QStringLiteral(": ") + line));
                ++entries;
                const bool candidate = r->bitmap.size() <= 4 || !endsInPictureExtension(r->bitmap);
                if (candidate && modBitmap::bFindBmpInDll(gsPicDll, r->bitmap)) {
                    QImage pic;
                    QVERIFY2(modBitmap::bLoadDllPic(gsPicDll, r->bitmap, pic), qPrintable(r->bitmap));
                    QVERIFY2(!pic.isNull(), qPrintable(r->bitmap));
                    continue;
                }
                // A bare name is a library picture: a file of that name in the icon folder
                // (Scale.bmp beside SCALE) would be the wrong picture.
                if (!r->bitmap.contains(QLatin1Char('\\'))) {
                    missingInLists << list + QStringLiteral(": ") + r->bitmap;
                    continue;
                }
                QString path = r->bitmap;
                if (!path.contains(QLatin1String(".bmp")))
                    path = gsCC2IconDir + QLatin1Char('\\') + pictureName(r->bitmap) + QStringLiteral(".bmp");
                if (!modUtilFile::bFileExist(modFrmMain::sReplacePoundOrDollar(path)))
                    missingInLists << list + QStringLiteral(": ") + r->bitmap;
            }
        }
        QVERIFY(entries > 100);
        QCOMPARE(missingInLists, withoutPicture);
        QCOMPARE(unexpectedBoxes(run.prompts.texts()), QStringList());
    }

    // The pool of the host's built-in pictures as the pool view shows it, in either kind:
    // every picture comes from the library and is drawn, none is the placeholder of a
    // missing one. The screenshot lands in the build folder for a look by eye.
    void thePoolViewDrawsLibraryPictures_data()
    {
        QTest::addColumn<QString>("hostVersion");
        QTest::addColumn<QString>("shot");
        QTest::newRow("icons") << QString() << "demo_pool_icons";
        QTest::newRow("bitmaps") << "6.038"
                                 << "demo_pool_bitmaps";
    }
    void thePoolViewDrawsLibraryPictures()
    {
        QFETCH(QString, hostVersion);
        QFETCH(QString, shot);
        DemoFirstRun run(hostVersion);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new ImageView(&window);
        view->setObjectName(QStringLiteral("PoolImageView"));
        layout->addWidget(view);
        window.resize(600, 380);
        view->setBitmapDll(gsPicDll);
        view->setImageSizeH(24);
        view->setImageSizeV(24);
        view->setSpaceH(1);
        view->setSpaceV(1);
        view->setbShowLabels(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList lines = linesOf(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"));
        for (const QString& line : lines) {
            const std::optional<Record> r = record(line);
            QVERIFY2(r, qPrintable(line));
            QVERIFY(view->bAddIcon(r->bitmap, r->tip, r->cmd, QString(), QString()));
        }
        view->ResizeControl();
        QCOMPARE(view->ImageCount(), lines.size());
        QCOMPARE(view->VisibleList().size(), lines.size());  // the whole pool in sight

        QDir().mkpath(QStringLiteral(QV_BINARY_DIR "/screenshots"));
        const QImage image = view->grab().toImage();
        QVERIFY(image.save(QStringLiteral(QV_BINARY_DIR "/screenshots/") + shot + QStringLiteral(".png")));
        for (qint32 i = 1; i <= view->ImageCount(); ++i) {
            const QString tag = view->sGetImgTag(i);
            QVERIFY2(modUtil_2::sGetKeyValue(tag, QStringLiteral("DLL")) == QLatin1String("1"), qPrintable(tag));
            QVERIFY2(modUtil_2::sGetKeyValue(tag, QStringLiteral("MISSING")) != QLatin1String("1"), qPrintable(tag));
            const ImageView::ElementState e = view->element(i);
            QVERIFY2(e.imageVisible && e.hasPicture, qPrintable(tag));
            // A drawing, not a flat square: the cell shows several colours.
            const QRect px(e.image.left() / 15, e.image.top() / 15, e.image.width() / 15, e.image.height() / 15);
            QSet<QRgb> colours;
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 1, qPrintable(tag));
        }
        QCOMPARE(unexpectedBoxes(run.prompts.texts()), QStringList());
    }

    // In icon mode a library update finds every icon already listed, in both lists, and the
    // list of built-in pictures names nothing but the library's icons; both stay in the
    // order the update writes them (alphabetical, ignoring case).
    void theIconListsMatchTheLibrary()
    {
        DemoFirstRun run{QString()};
        QVERIFY(bPicsAreIcons);
        QStringList enumerated;
        modBitmap::EnumDllPics(gsPicDll, [&enumerated](const QString& n) { enumerated << n.toUpper(); });
        QCOMPARE(enumerated.size(), 51);
        for (const char* file : {"Lang.Lst", "AllPics.Lst"}) {
            QStringList names;
            const QStringList lines = linesOf(QStringLiteral("C:\\Quorvane\\Pools\\") + QLatin1String(file));
            for (const QString& line : lines)
                names << line.left(line.indexOf(QLatin1Char(':'))).mid(1).toUpper();
            for (const QString& n : std::as_const(enumerated))
                QVERIFY2(names.contains(n), qPrintable(QLatin1String(file) + QStringLiteral(" lacks ") + n));
            if (QLatin1String(file) == QLatin1String("Lang.Lst")) {
                QStringList sorted = enumerated;
                sorted.sort();
                names.sort();
                QCOMPARE(names, sorted);
            }
            QStringList inOrder = lines;
            std::stable_sort(inOrder.begin(), inOrder.end(),
                [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            QCOMPARE(lines, inOrder);
        }
    }
};

QTEST_MAIN(TestDemoHostPictures)
#include "tst_demohostpictures.moc"
