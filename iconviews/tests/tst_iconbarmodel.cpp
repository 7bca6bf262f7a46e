// The icon bar's records without a window: filling, inserting, removing, the layout in
// twips (the drop logic is in tst_iconbardrops.cpp).

#include "iconviews/tests/iconbarfixture.h"

#include "iconviews/IconBarModel.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "services/modPrompt.h"

#include <QTest>

using namespace iconbartest;

// Tests IconBarModel's button records and layout with no window, covering its defaults, AddIcon's
// place numbering, and how it finds pictures in the host's icon folder or in a picture library.
// Each test sets up a HostFolder, whose pf holds the files the bar reads and whose prompts record
// every message box. Buttons are added with AddIcon, fill, InsertButton or InsertButtonObject and
// removed with ClearButton or Clear. The tests check IDX and POS in the tags, the missing-picture
// list, the separator boxes and positions in twips. AddIcon and InsertButton leave Changed false,
// while ClearButton and Clear set it.
class TestIconBarModel : public QObject
{
    Q_OBJECT

private slots:
    void initialValues()
    {
        // A new bar has no buttons, holds at most 100, and uses 390 by 390 twip buttons.
        IconBarModel bar;
        QCOMPARE(bar.ButtonCount(), 0);
        QCOMPARE(bar.CurrentButton(), 0);
        QCOMPARE(bar.MaxButtons(), 100);
        QCOMPARE(bar.Alignment(), 0);
        QCOMPARE(bar.ButtonWidth(), 390);
        QCOMPARE(bar.ButtonHeight(), 390);
        QVERIFY(!bar.Changed());
        QCOMPARE(bar.iMissingPics(), 0);
        QVERIFY(bar.MissingPics().isEmpty());
    }

    // IDX is the 1-based place. POS is the bar index times 100 plus the place minus one: the fifth
    // button on bar 3 is 304, and the 48th on bar 0 is 47.
    void addIconNumbersThePlace_data()
    {
        QTest::addColumn<int>("barIndex");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("idx");
        QTest::addColumn<QString>("pos");
        QTest::newRow("first on bar 0") << 0 << 1 << "1"
                                        << "0";
        QTest::newRow("48th on bar 0") << 0 << 48 << "48"
                                       << "47";
        QTest::newRow("fifth on bar 3") << 3 << 5 << "5"
                                        << "304";
        QTest::newRow("first on the ninth bar") << 8 << 1 << "1"
                                                << "800";
    }
    void addIconNumbersThePlace()
    {
        QFETCH(int, barIndex);
        QFETCH(int, count);
        QFETCH(QString, idx);
        QFETCH(QString, pos);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(barIndex);
        // The maximum is set to 48 so the 48-button row fits.
        bar.setMaxButtons(48);
        for (int k = 1; k <= count; ++k) {
            qint16 place = 0;
            // AddIcon writes the place it used into place, counting from 1.
            bar.AddIcon(QStringLiteral("Pic"), QStringLiteral("Tip"), buttonTag(QStringLiteral("K%1").arg(k)), &place);
            QCOMPARE(place, k);
        }
        QCOMPARE(bar.ButtonCount(), count);
        QCOMPARE(field(bar, count, "IDX"), idx);
        QCOMPARE(field(bar, count, "POS"), pos);
        QVERIFY(!bar.Changed());
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    void addIconFindsThePicture_data()
    {
        // '#' and '$' both stand for the host folder, and a full path is matched in any case. A
        // bare name is looked for in the host folder. A file that cannot be found or read gives
        // the 12x12 picture and MISSING:1. An empty path gives no picture and is not counted as
        // missing.
        QTest::addColumn<QString>("bmpPath");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tagEnd");
        QTest::addColumn<int>("missing");
        QTest::newRow("host folder placeholder #") << "#Icons\\a.bmp" << QSize(16, 15) << "DLL:0;" << 0;
        QTest::newRow("host folder placeholder $") << "$Icons\\a.bmp" << QSize(16, 15) << "DLL:0;" << 0;
        QTest::newRow("full path, other case") << "c:\\cc2\\ICONS\\A.BMP" << QSize(16, 15) << "DLL:0;" << 0;
        QTest::newRow("bare name in the host folder") << "top.bmp" << QSize(16, 15) << "DLL:0;" << 0;
        QTest::newRow("a gif under #") << "#Icons\\c.gif" << QSize(20, 20) << "DLL:0;" << 0;
        QTest::newRow("unknown file") << "#Icons\\none.bmp" << QSize(12, 12) << "MISSING:1;DLL:0;" << 1;
        QTest::newRow("not a library picture either") << "Zoom" << QSize(12, 12) << "MISSING:1;DLL:0;" << 1;
        QTest::newRow("a file that is no picture") << "#Icons\\text.bmp" << QSize(12, 12) << "MISSING:1;DLL:0;" << 1;
        QTest::newRow("no path: no picture") << "" << QSize(0, 0) << "DLL:0;" << 0;
    }
    void addIconFindsThePicture()
    {
        QFETCH(QString, bmpPath);
        QFETCH(QSize, size);
        QFETCH(QString, tagEnd);
        QFETCH(int, missing);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(1);
        // The list is seeded with "old" to show that AddIcon appends the missing path and a CRLF
        // and keeps what was there.
        bar.setMissingPics(QStringLiteral("old\r\n"));
        const QString tag = buttonTag(QStringLiteral("Tree"), bmpPath);
        bar.AddIcon(QStringLiteral("Tree"), QStringLiteral("Tree tip"), tag);
        const IconBarElement* e = bar.element(1);
        QVERIFY(e);
        QCOMPARE(e->picture.size(), size);
        QCOMPARE(e->downPicture.size(), size);
        QCOMPARE(e->toolTip, QStringLiteral("Tree tip"));
        // AddIcon appends MISSING when the picture is missing, then DLL, IDX and POS, which is 100
        // for bar 1, place 1.
        QCOMPARE(e->tag, tag + tagEnd + QStringLiteral("IDX:1;POS:100;"));
        QCOMPARE(bar.iMissingPics(), missing);
        QCOMPARE(bar.MissingPics(),
            missing ? QStringLiteral("old\r\n") + bmpPath + QStringLiteral("\r\n") : QStringLiteral("old\r\n"));
        QVERIFY2(host.prompts.boxes.isEmpty(), qPrintable(host.prompts.texts().join(QLatin1Char('|'))));
    }

    // Pictures of the host picture library: the button's tag says DLL:1.
    void addIconFindsLibraryPictures_data()
    {
        // The name Zoom finds the bitmap named ZOOM, and #101 finds the one with that number. In
        // icon mode zoom finds the group icon. Library pictures come out 20x20. A name the library
        // lacks, or a bitmap asked for in icon mode, falls back to the icon folder. Nothing found
        // in either place is missing.
        QTest::addColumn<QString>("bmpPath");
        QTest::addColumn<bool>("icons");
        QTest::addColumn<QString>("tagEnd");
        QTest::addColumn<QRgb>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a bitmap of the library") << "Zoom" << false << "DLL:1;" << qRgb(0, 0, 255) << QSize(20, 20);
        QTest::newRow("a bitmap by identifier") << "#101" << false << "DLL:1;" << qRgb(0, 255, 255) << QSize(20, 20);
        QTest::newRow("a group icon in icon mode") << "zoom" << true << "DLL:1;" << qRgb(255, 0, 255) << QSize(20, 20);
        QTest::newRow("not in the library: the icon folder")
            << "a" << false << "DLL:0;" << qRgb(255, 0, 0) << QSize(16, 15);
        QTest::newRow("a bitmap in icon mode: the icon folder")
            << "b" << true << "DLL:0;" << qRgb(0, 255, 0) << QSize(16, 15);
        QTest::newRow("neither") << "Nothing" << false << "MISSING:1;DLL:0;" << QRgb(0) << QSize(12, 12);
    }
    void addIconFindsLibraryPictures()
    {
        QFETCH(QString, bmpPath);
        QFETCH(bool, icons);
        QFETCH(QString, tagEnd);
        QFETCH(QRgb, topLeft);
        QFETCH(QSize, size);
        HostFolder host;
        const auto filled = [](int w, int h, QRgb c) {
            QImage img(w, h, QImage::Format_ARGB32);
            img.fill(c);
            return img;
        };
        using plat::pe::ResourceId;
        // The library holds the bitmaps ZOOM (blue), 101 (cyan) and B (dark grey), and a ZOOM
        // group icon (magenta), each in a different bit depth.
        QList<qvtest::pe::Resource> res{
            {ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromName(QStringLiteral("ZOOM")), 0x0409,
                qvtest::img::dibOf(filled(16, 15, qRgb(0, 0, 255)), 4)},
            {ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromNumber(101), 0x0409,
                qvtest::img::dibOf(filled(16, 15, qRgb(0, 255, 255)), 8)},
            {ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromName(QStringLiteral("B")), 0x0409,
                qvtest::img::dibOf(filled(16, 15, qRgb(9, 9, 9)), 24)}};
        res += qvtest::img::iconGroup(ResourceId::fromName(QStringLiteral("ZOOM")),
            {qvtest::img::iconImage(filled(16, 16, qRgb(255, 0, 255)), 32)}, 1);
        host.pf.writeFile(QStringLiteral("C:\\CC2\\fcwlang.dll"), qvtest::pe::buildPe(res));
        // bPicsAreIcons is a global; it is set for this AddIcon only and cleared right after it.
        bPicsAreIcons = icons;
        IconBarModel bar;
        bar.setBarIndex(1);
        bar.setBitmapDll(QStringLiteral("C:\\CC2\\fcwlang.dll"));
        bar.setIconDir(QStringLiteral("C:\\CC2\\Icons"));
        const QString tag = buttonTag(QStringLiteral("Tree"), bmpPath);
        bar.AddIcon(QStringLiteral("Tree"), QStringLiteral("Tree tip"), tag);
        bPicsAreIcons = false;
        const IconBarElement* e = bar.element(1);
        QVERIFY(e);
        QCOMPARE(e->tag, tag + tagEnd + QStringLiteral("IDX:1;POS:100;"));
        QCOMPARE(e->picture.size(), size);
        // The missing row has no colour to check, so a zero topLeft skips the pixel test.
        if (topLeft)
            QCOMPARE(e->picture.pixel(0, 0), topLeft);
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    void addIconMakesSeparatorsInAnyCase()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(3);
        bar.setAlignment(2);
        fill(bar, QStringLiteral("A"));
        // The key is given as lowercase "separator" and still makes a separator.
        bar.AddIcon(QStringLiteral("separator"), QStringLiteral("Separator"), separatorTag(2));
        const IconBarElement* e = bar.element(2);
        QVERIFY(e->picture.isNull());
        QCOMPARE(e->tag, QStringLiteral("KEY:Separator;BMP:Separator;IDX:2;DLL:0;POS:301;"));
        QVERIFY(!e->visible);
        QVERIFY(e->sepLoaded && e->sepVisible);
        QCOMPARE(e->sepTag, e->tag);
        // Alignment 2 lays out a row, so the separator's box at place 2 starts one button width,
        // 390 twips, from the left.
        QCOMPARE(QRect(e->sepLeft, e->sepTop, e->sepWidth, e->sepHeight), QRect(390, 0, 390, 390));
        QVERIFY(bar.isSeparatorPlace(2));
        QCOMPARE(bar.iMissingPics(), 0);
    }

    void fullBarRefusesWithTheMessage_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("lastLine");
        // AddIcon and InsertButtonObject name the command, ZOOM, with a period. InsertButton names
        // the picture, Zoom, without one, wherever it inserts.
        QTest::newRow("AddIcon names CMD") << "AddIcon"
                                           << "The ZOOM icon cannot be added.";
        QTest::newRow("InsertButton names BMP, no period") << "InsertButton"
                                                           << "The Zoom icon cannot be added";
        QTest::newRow("InsertButton at the end too") << "InsertButtonEnd"
                                                     << "The Zoom icon cannot be added";
        QTest::newRow("InsertButtonObject names CMD") << "InsertButtonObject"
                                                      << "The ZOOM icon cannot be added.";
    }
    void fullBarRefusesWithTheMessage()
    {
        QFETCH(QString, member);
        QFETCH(QString, lastLine);
        HostFolder host;
        IconBarModel bar;
        bar.setMaxButtons(48);
        // 48 buttons fill the bar to its maximum before the extra button is tried.
        for (int k = 0; k < 48; ++k)
            bar.AddIcon(QStringLiteral("P"), QStringLiteral("P"), buttonTag(QStringLiteral("P%1").arg(k)));
        const QString before = keys(bar);
        const QString tag = buttonTag(QStringLiteral("Zoom"), QStringLiteral("#Icons\\a.bmp"), QStringLiteral("ZOOM"));
        bool added = true;
        if (member == QLatin1String("AddIcon"))
            bar.AddIcon(QStringLiteral("Zoom"), QStringLiteral("Zoom"), tag);
        else if (member == QLatin1String("InsertButton"))
            added = bar.InsertButton(3, QStringLiteral("Zoom"), QStringLiteral("Zoom"), tag);
        else if (member == QLatin1String("InsertButtonEnd"))
            added = bar.InsertButton(60, QStringLiteral("Zoom"), QStringLiteral("Zoom"), tag);
        else
            added = bar.InsertButtonObject(3, IconButtonData{QStringLiteral("Zoom"), QImage(), tag});
        // AddIcon returns nothing, so added stays true for it; each insert must return false.
        QVERIFY(!added || member == QLatin1String("AddIcon"));
        QCOMPARE(bar.ButtonCount(), 48);
        QCOMPARE(keys(bar), before);
        QCOMPARE(host.prompts.boxes.size(), 1);
        const modPrompt::MsgBoxCall box = host.prompts.boxes.first();
        QCOMPARE(box.text, QStringLiteral("This IconBar is full (48 items).\r\n\r\n") + lastLine);
        QCOMPARE(box.style, int(modPrompt::vbCritical));
        QCOMPARE(box.title, QStringLiteral("Quorvane"));  // the application's default title
    }

    void insertButtonShiftsTheContents()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        bar.setAlignment(1);
        fill(bar, QStringLiteral("ABC"));
        // N goes in at place 2. B and C move up, and their IDX and POS are rewritten.
        bar.InsertButton(2, QStringLiteral("N"), QStringLiteral("N tip"),
            buttonTag(QStringLiteral("N"), QStringLiteral("#Icons\\b.bmp")));
        QCOMPARE(keys(bar), QStringLiteral("A,N,B,C"));
        QCOMPARE(positions(bar), QStringLiteral("200,201,202,203"));
        QCOMPARE(field(bar, 3, "IDX"), QStringLiteral("3"));
        QCOMPARE(field(bar, 4, "IDX"), QStringLiteral("4"));
        QCOMPARE(bar.element(2)->toolTip, QStringLiteral("N tip"));
        QCOMPARE(bar.element(2)->picture.pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(bar.element(3)->picture.pixelColor(0, 0), QColor(Qt::red));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(bar.element(i)->left, (i - 1) * 390);
        QVERIFY(!bar.Changed());
        QVERIFY(host.prompts.boxes.isEmpty());

        // A place past the end appends; place 0 inserts nothing.
        QVERIFY(bar.InsertButton(
            qint16(bar.ButtonCount() + 5), QStringLiteral("E"), QStringLiteral("E"), buttonTag(QStringLiteral("E"))));
        QCOMPARE(keys(bar), QStringLiteral("A,N,B,C,E"));
        QCOMPARE(field(bar, 5, "IDX"), QStringLiteral("5"));
        QVERIFY(!bar.InsertButton(0, QStringLiteral("F"), QStringLiteral("F"), buttonTag(QStringLiteral("F"))));
        QCOMPARE(keys(bar), QStringLiteral("A,N,B,C,E"));
    }

    void insertButtonInTheMiddleReportsAMissingPicture()
    {
        HostFolder host;
        IconBarModel bar;
        fill(bar, QStringLiteral("AB"));
        // Inserted in the middle with no file, the picture gets a critical box and the 12x12
        // picture. It is not added to the missing list, unlike on AddIcon's append path.
        bar.InsertButton(1, QStringLiteral("X"), QStringLiteral("X"),
            buttonTag(QStringLiteral("X"), QStringLiteral("#Icons\\none.bmp")));
        QCOMPARE(keys(bar), QStringLiteral("X,A,B"));
        QCOMPARE(host.prompts.texts(), QStringList{QStringLiteral("IconBar Picture '#Icons\\none.bmp' not found.")});
        QCOMPARE(host.prompts.boxes.first().style, int(modPrompt::vbCritical));
        QCOMPARE(bar.element(1)->picture.size(), QSize(12, 12));
        QCOMPARE(bar.iMissingPics(), 0);
        QVERIFY(bar.MissingPics().isEmpty());
    }

    // A picture file that is there but cannot be read as a picture (here with a library
    // to fall back on, so a retry would reach it) counts as a missing picture: no report
    // and no error box, on the append path and in the middle of the bar alike.
    void unreadablePictureFileIsMissingWithoutABox_data()
    {
        QTest::addColumn<QString>("bmpPath");
        QTest::addColumn<bool>("insert");
        QTest::newRow("no picture, appended") << "#Icons\\text.bmp" << false;
        QTest::newRow("no picture, inserted") << "#Icons\\text.bmp" << true;
        QTest::newRow("a folder, appended") << "#Icons\\folder.bmp" << false;
        QTest::newRow("a folder, inserted") << "#Icons\\folder.bmp" << true;
    }
    void unreadablePictureFileIsMissingWithoutABox()
    {
        QFETCH(QString, bmpPath);
        QFETCH(bool, insert);
        HostFolder host;
        // exits counts exit calls, which must stay 0.
        qvtest::ExitRecorder exits;
        // A folder named folder.bmp stands where a picture file is expected.
        host.pf.makeFolder(QStringLiteral("C:\\CC2\\Icons\\folder.bmp"));
        QImage zoom(16, 15, QImage::Format_ARGB32);
        zoom.fill(qRgb(0, 0, 255));
        using plat::pe::ResourceId;
        // The library holds only the ZOOM bitmap, so falling back on it cannot find Tree either.
        host.pf.writeFile(QStringLiteral("C:\\CC2\\fcwlang.dll"),
            qvtest::pe::buildPe({{ResourceId::fromNumber(plat::pe::rtBitmap),
                ResourceId::fromName(QStringLiteral("ZOOM")), 0x0409, qvtest::img::dibOf(zoom, 8)}}));
        IconBarModel bar;
        bar.setBarIndex(1);
        bar.setBitmapDll(QStringLiteral("C:\\CC2\\fcwlang.dll"));
        bar.setIconDir(QStringLiteral("C:\\CC2\\Icons"));
        const QString tag = buttonTag(QStringLiteral("Tree"), bmpPath);
        int place = 1;
        if (insert) {
            fill(bar, QStringLiteral("AB"));
            QVERIFY(bar.InsertButton(2, QStringLiteral("Tree"), QStringLiteral("Tree tip"), tag));
            place = 2;
            QCOMPARE(keys(bar), QStringLiteral("A,Tree,B"));
        } else {
            bar.AddIcon(QStringLiteral("Tree"), QStringLiteral("Tree tip"), tag);
            QCOMPARE(bar.element(1)->tag, tag + QStringLiteral("MISSING:1;DLL:0;IDX:1;POS:100;"));
        }
        QVERIFY2(host.prompts.boxes.isEmpty(), qPrintable(host.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(exits.calls, 0);
        const IconBarElement* e = bar.element(place);
        QCOMPARE(e->picture.size(), QSize(12, 12));
        QCOMPARE(e->downPicture.size(), QSize(12, 12));
        QCOMPARE(field(bar, place, "MISSING"), QStringLiteral("1"));
        QCOMPARE(bar.MissingPics(), bmpPath + QStringLiteral("\r\n"));
        QCOMPARE(bar.iMissingPics(), 1);
    }

    void insertingBeforeASeparatorMovesItsBox()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setAlignment(4);
        // fill turns S into a separator, so the bar holds A, a separator and B.
        fill(bar, QStringLiteral("ASB"));
        bar.InsertButton(2, QStringLiteral("N"), QStringLiteral("N"), buttonTag(QStringLiteral("N")));
        QCOMPARE(keys(bar), QStringLiteral("A,N,Separator,B"));
        // After N goes in at place 2, the separator's box moves with it to place 3. With alignment
        // 4, a column, the box starts two heights down, at 780 twips.
        QVERIFY(!bar.IsSeparatorLoaded(2));
        QVERIFY(bar.element(2)->visible);
        QVERIFY(bar.IsSeparatorLoaded(3));
        QVERIFY(!bar.element(3)->visible);
        QCOMPARE(bar.element(3)->sepTop, 2 * 390);
        QCOMPARE(positions(bar), QStringLiteral("0,1,2,3"));
    }

    void insertButtonObjectCopiesAnotherBarsButton()
    {
        HostFolder host;
        IconBarModel from;
        IconBarModel bar;
        from.setBarIndex(1);
        bar.setBarIndex(2);
        fill(from, QStringLiteral("Z"));
        fill(bar, QStringLiteral("AB"));
        const IconBarElement* z = from.element(1);
        // Given a picture, InsertButtonObject uses it as is, and the button gets POS 201 on bar 2.
        QVERIFY(bar.InsertButtonObject(2, IconButtonData{z->toolTip, z->picture, z->tag}));
        QCOMPARE(keys(bar), QStringLiteral("A,Z,B"));
        QCOMPARE(field(bar, 2, "POS"), QStringLiteral("201"));
        QCOMPARE(bar.element(2)->picture, z->picture);
        // At the end it is added anew, its picture loaded from its tag.
        QVERIFY(bar.InsertButtonObject(9, IconButtonData{z->toolTip, QImage(), z->tag}));
        QCOMPARE(keys(bar), QStringLiteral("A,Z,B,Z"));
        QCOMPARE(bar.element(4)->picture.size(), QSize(16, 15));
    }

    void clearButtonMovesTheRestDown()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(1);
        bar.setAlignment(2);
        // The bar holds A, a separator at place 2, and C.
        fill(bar, QStringLiteral("ASC"));
        bar.ClearButton(2);
        QCOMPARE(keys(bar), QStringLiteral("A,C"));
        QCOMPARE(bar.ButtonCount(), 2);
        // After the separator is cleared, C moves down to place 2. POS is recomputed to 101 but
        // the IDX field still reads 3.
        QCOMPARE(field(bar, 2, "POS"), QStringLiteral("101"));
        QCOMPARE(field(bar, 2, "IDX"), QStringLiteral("3"));
        QVERIFY(!bar.IsSeparatorLoaded(2));
        QVERIFY(bar.element(2)->visible);
        QVERIFY(!bar.element(3));
        QVERIFY(bar.Changed());
    }

    void clearButtonKeepsTheCurrentButtonInRange()
    {
        HostFolder host;
        IconBarModel bar;
        fill(bar, QStringLiteral("ABC"));
        // The current button is the last one, so clearing it moves the current button to the new
        // last, B.
        bar.setCurrentButton(3);
        bar.ClearButton(3);
        QCOMPARE(bar.CurrentButton(), 2);
        QCOMPARE(bar.CurrentButtonKey(), QStringLiteral("B"));

        bar.setChanged(false);
        // Clearing place 0 or a place past the end removes nothing but still sets Changed.
        bar.ClearButton(0);
        QCOMPARE(keys(bar), QStringLiteral("A,B"));
        QVERIFY(bar.Changed());
        bar.setChanged(false);
        bar.ClearButton(7);
        QCOMPARE(keys(bar), QStringLiteral("A,B"));
        QVERIFY(bar.Changed());
    }

    void clearKeepsTheMissingListAndCurrentButton()
    {
        HostFolder host;
        IconBarModel bar;
        fill(bar, QStringLiteral("AB"));
        bar.AddIcon(
            QStringLiteral("X"), QStringLiteral("X"), buttonTag(QStringLiteral("X"), QStringLiteral("#gone.bmp")));
        bar.setCurrentButton(2);
        QCOMPARE(bar.CurrentButtonKey(), QStringLiteral("B"));
        bar.Clear();
        QCOMPARE(bar.ButtonCount(), 0);
        // Clear keeps the current place number but empties the key and tag read through it. It
        // keeps the missing list and resets the count to 0.
        QCOMPARE(bar.CurrentButton(), 2);
        QCOMPARE(bar.CurrentButtonKey(), QString());
        QCOMPARE(bar.CurrentButtonTag(), QString());
        QCOMPARE(bar.MissingPics(), QStringLiteral("#gone.bmp\r\n"));
        QCOMPARE(bar.iMissingPics(), 0);
        QVERIFY(bar.Changed());
        QVERIFY(!bar.element(1));
        // The tag of a place that is gone cannot be set.
        QCOMPARE(bar.setCurrentButtonTag(QStringLiteral("KEY:X;")).error().number(), 340);
    }

    void pictureOfTheCurrentButtonOutOfRange_data()
    {
        // An n outside 1..count gives the current button's picture, B's green one. n = 1 gives A's
        // red one.
        QTest::addColumn<int>("n");
        QTest::addColumn<QColor>("color");
        QTest::newRow("0") << 0 << QColor(Qt::green);
        QTest::newRow("negative") << -3 << QColor(Qt::green);
        QTest::newRow("count + 1") << 3 << QColor(Qt::green);
        QTest::newRow("1") << 1 << QColor(Qt::red);
    }
    void pictureOfTheCurrentButtonOutOfRange()
    {
        QFETCH(int, n);
        QFETCH(QColor, color);
        HostFolder host;
        IconBarModel bar;
        bar.AddIcon(QStringLiteral("A"), QStringLiteral("A"), buttonTag(QStringLiteral("A")));
        bar.AddIcon(
            QStringLiteral("B"), QStringLiteral("B"), buttonTag(QStringLiteral("B"), QStringLiteral("#Icons\\b.bmp")));
        bar.setCurrentButton(2);
        QCOMPARE(bar.pGetImgPic(n).pixelColor(0, 0), color);
    }

    void buttonSizeRefusesNegativeValues()
    {
        IconBarModel bar;
        // A negative size returns error 380 and keeps the old value.
        QCOMPARE(bar.setButtonWidth(-1).error().number(), 380);
        QCOMPARE(bar.setButtonHeight(-15).error().number(), 380);
        QCOMPARE(bar.ButtonWidth(), 390);
        QVERIFY(bar.setButtonWidth(360).ok());
        QCOMPARE(bar.ButtonWidth(), 360);
    }

    void layoutFollowsTheOrientation_data()
    {
        QTest::addColumn<int>("alignment");
        // Rows give the alignment, the control size before and after ResizeLayout, and the
        // expected places. A row is 450 twips high, a column 450 wide. Free sets the width but
        // moves nothing, and 5 changes neither.
        QTest::addColumn<QSize>("control");  // before, twips
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<QList<QPoint>>("places");
        const QList<QPoint> row{{0, 0}, {390, 0}, {780, 0}};
        const QList<QPoint> column{{0, 0}, {0, 390}, {0, 780}};
        const QList<QPoint> untouched{{0, 0}, {0, 0}, {0, 0}};
        QTest::newRow("1 bottom row") << 1 << QSize(9000, 900) << QSize(9000, 450) << row;
        QTest::newRow("2 top row") << 2 << QSize(9000, 300) << QSize(9000, 450) << row;
        QTest::newRow("3 left column") << 3 << QSize(900, 6000) << QSize(450, 6000) << column;
        QTest::newRow("4 right column") << 4 << QSize(300, 6000) << QSize(450, 6000) << column;
        QTest::newRow("0 free") << 0 << QSize(900, 6000) << QSize(450, 6000) << untouched;
        QTest::newRow("5 nothing") << 5 << QSize(900, 6000) << QSize(900, 6000) << untouched;
    }
    void layoutFollowsTheOrientation()
    {
        QFETCH(int, alignment);
        QFETCH(QSize, control);
        QFETCH(QSize, resized);
        QFETCH(QList<QPoint>, places);
        HostFolder host;
        IconBarModel bar;
        fill(bar, QStringLiteral("ABC"));  // added while free: every button at the template's place
        bar.setAlignment(alignment);
        // ResizeLayout returns the new control size and places the buttons for the alignment.
        QCOMPARE(bar.ResizeLayout(control), resized);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(QPoint(bar.element(i)->left, bar.element(i)->top), places.at(i - 1));
        // AlignButtons puts them in the same places and keeps 390 by 390.
        bar.AlignButtons();
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(QPoint(bar.element(i)->left, bar.element(i)->top), places.at(i - 1));
            QCOMPARE(QSize(bar.element(i)->width, bar.element(i)->height), QSize(390, 390));
        }
    }

    void buttonSizeAppliesToNewButtonsAndTheSpacing()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setAlignment(2);
        fill(bar, QStringLiteral("AS"));
        // The new size applies only to buttons added afterwards; A keeps 390.
        bar.setButtonWidth(360);
        bar.setButtonHeight(330);
        fill(bar, QStringLiteral("C"));
        QCOMPARE(bar.element(1)->width, 390);
        QCOMPARE(bar.element(3)->width, 360);
        QCOMPARE(bar.element(3)->height, 330);
        // AlignButtons spaces by the new width, so place 2 and its separator box start at 360 and
        // place 3 at 720.
        bar.AlignButtons();
        QCOMPARE(bar.element(2)->left, 360);
        QCOMPARE(bar.element(2)->sepLeft, 360);
        QCOMPARE(bar.element(3)->left, 720);
        // A top row takes the full width, and its height comes out as 390 here.
        QCOMPARE(bar.ResizeLayout(QSize(9000, 9000)), QSize(9000, 390));
    }

    // Buttons already on the bar take a new size where they stand, with all they hold.
    void resizeButtonsKeepsWhatTheBarHolds_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QPoint>("step");  // from one place to the next, twips
        QTest::newRow("a row") << 2 << QPoint(360, 0);
        QTest::newRow("a column") << 3 << QPoint(0, 330);
    }
    void resizeButtonsKeepsWhatTheBarHolds()
    {
        QFETCH(int, alignment);
        QFETCH(QPoint, step);
        HostFolder host;
        IconBarModel bar;
        bar.setAlignment(alignment);
        fill(bar, QStringLiteral("ASB"));
        bar.AlignButtons();
        bar.setCurrentButton(3);
        bar.setChanged(true);
        // The state is taken before the resize so every button can be compared with what it was.
        const IconBarState before = bar.state();

        QVERIFY(bar.ResizeButtons(360, 330).ok());
        QCOMPARE(bar.ButtonWidth(), 360);
        QCOMPARE(bar.ButtonHeight(), 330);
        QCOMPARE(bar.ButtonCount(), qint16(3));
        QCOMPARE(bar.CurrentButton(), qint16(3));
        QVERIFY(bar.Changed());
        for (int i = 1; i <= 3; ++i) {
            // state().elements is indexed by place, so index 1 is the first button.
            const IconBarElement& was = before.elements[std::size_t(i)];
            const IconBarElement* e = bar.element(i);
            QCOMPARE(e->tag, was.tag);
            QCOMPARE(e->toolTip, was.toolTip);
            QCOMPARE(e->picture, was.picture);
            QCOMPARE(e->visible, was.visible);
            QCOMPARE(QSize(e->width, e->height), QSize(360, 330));
            // Each button starts one step further than the one before: the third in a row is at
            // 720,0 and in a column at 0,660.
            QCOMPARE(QPoint(e->left, e->top), step * (i - 1));
        }
        // The separator's box covers its place at the new size.
        const IconBarElement* sep = bar.element(2);
        QVERIFY(sep->sepVisible);
        QCOMPARE(QRect(sep->sepLeft, sep->sepTop, sep->sepWidth, sep->sepHeight), QRect(step, QSize(360, 330)));
        QVERIFY(bar.isSeparatorPlace(2));
        // A button added afterwards has the same size and goes after the others.
        fill(bar, QStringLiteral("C"));
        QCOMPARE(QSize(bar.element(4)->width, bar.element(4)->height), QSize(360, 330));
        QCOMPARE(QPoint(bar.element(4)->left, bar.element(4)->top), step * 3);

        // A size the bar cannot take changes nothing.
        QCOMPARE(bar.ResizeButtons(-1, 300).error().number(), 380);
        QCOMPARE(bar.ResizeButtons(300, -15).error().number(), 380);
        QCOMPARE(bar.ButtonWidth(), 360);
        QCOMPARE(bar.element(1)->height, 330);
    }
};

// QTEST_MAIN provides main() for this test class. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestIconBarModel)
#include "tst_iconbarmodel.moc"
