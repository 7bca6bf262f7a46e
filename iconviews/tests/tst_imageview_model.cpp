// The image view's model: defaults, properties, tags of added pictures, the grid layout,
// scrolling and the loading of the pictures in sight.
#include "iconviews/tests/imageview_fixture.h"

#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "platform/pelibrary.h"

#include <QSignalSpy>

using ivtest::Folders;

// Each private slot is one Qt Test case, run in turn by QTEST_MAIN, and a slot ending in _data
// supplies the rows for the slot of the same name. Each non-data case builds its own Folders and
// ImageView, so no view state passes from one case to the next. Globals such as gsPoolName and
// giCurPool are plain process state, so a value set in one case is still there in later ones.
class TestImageViewModel : public QObject
{
    Q_OBJECT

private slots:
    // Pins a view that was never placed or filled: no pictures, selection 0 meaning none, 18×18
    // pixel images with one-unit gaps, labels on, and a current tag equal to the empty template.
    void newControlDefaults()
    {
        Folders f;
        ImageView v;
        QCOMPARE(v.ImageCount(), 0);
        QCOMPARE(v.SelectedIndex(), 0);
        QCOMPARE(v.ImageSizeH(), 18);
        QCOMPARE(v.ImageSizeV(), 18);
        QCOMPARE(v.SpaceH(), 1);
        QCOMPARE(v.SpaceV(), 1);
        QVERIFY(v.bShowLabels());
        QVERIFY(v.DragToAllowed());
        QCOMPARE(v.ScrollBarWidth(), 0);
        // The template has only IDX, KEY, ROW, COL, BMP and BMPPATH, all empty or zero. Added
        // pictures also carry TIP, CMD and DLL (see addIconWritesTheTag).
        QCOMPARE(v.CurrentImageTag(), QStringLiteral("IDX:0;KEY:;ROW:0;COL:0;BMP:;BMPPATH:;"));
        QCOMPARE(v.Name(), QStringLiteral("ImageView"));
        QVERIFY(!v.bDescending());
        QVERIFY(!v.mbHasFocus);
        // Label width is in twips: 1470 twips are 98 pixels at 15 twips per pixel.
        QCOMPARE(v.LabelWidth(), 1470);
        QVERIFY(v.hWnd());
        QCOMPARE(v.hWnd()->objectName(), QStringLiteral("picPoolView"));
        QVERIFY(v.findChild<QScrollBar*>(QStringLiteral("scbVert")));
        QCOMPARE(v.scrollBar()->singleStep(), 2);
        QCOMPARE(v.scrollBar()->focusPolicy(), Qt::NoFocus);
    }

    // Name() gives the type whatever objectName is set, so the pool view and the holder view
    // answer alike.
    void nameIsTheTypeForBothViews()
    {
        Folders f;
        ImageView pool;
        pool.setObjectName(QStringLiteral("PoolImageView"));
        ImageView holder;
        holder.setObjectName(QStringLiteral("ImageViewHolder"));
        QCOMPARE(pool.Name(), QStringLiteral("ImageView"));
        QCOMPARE(holder.Name(), QStringLiteral("ImageView"));
    }

    // Worked numbers: an 18-pixel image is 18 × 15 = 270 twips. CellWidth is 270 + SpaceH 1 × 15 =
    // 285. CellWidthLabels is 270 image + 15 gap + 1470 label + 15 gap = 1770.
    void cellSizesAtFifteenTwipsPerPixel()
    {
        Folders f;
        ImageView v;
        QCOMPARE(v.CellWidthLabels(), 1770);
        QCOMPARE(v.CellWidth(), 285);
        // The view is placed before any add so the layout has a width to fill.
        ivtest::place(v, 600, 200);
        ivtest::addKeys(v, f, {QStringLiteral("A")});
        // One row is the image height plus the row gap.
        QCOMPARE(v.element(1).image, QRect(0, 0, 270, 270));
        // Six more pixels are 6 × 15 = 90 twips, added to both cell widths at once because both
        // derive from ImageSizeH.
        v.setImageSizeH(24);
        QCOMPARE(v.ImageSizeH(), 24);
        QCOMPARE(v.CellWidthLabels(), 1770 + 90);
        QCOMPARE(v.CellWidth(), 285 + 90);
        // Pictures already in the view keep their size until ResizeAllImages.
        QCOMPARE(v.element(1).image.width(), 270);
        v.setImageSizeV(24);
        // ResizeAllImages applies the template's current sizes to existing pictures: 24 px × 15 =
        // 360 twips on each side.
        v.ResizeAllImages();
        QCOMPARE(v.element(1).image.size(), QSize(360, 360));
        v.setSpaceH(3);
        v.setSpaceV(2);
        QCOMPARE(v.SpaceH(), 3);
        QCOMPARE(v.SpaceV(), 2);
        // SpaceH 3 gives a 45-twip gap: 360 + 45 = 405. SpaceV does not enter the width.
        QCOMPARE(v.CellWidth(), 360 + 45);
    }

    // A tag is a run of NAME:value; fields. The CMD value ends at a backtick rather than a
    // semicolon, so commands may hold semicolons.
    void addIconWritesTheTag()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 200);
        const QString path = f.picture(QStringLiteral("Tree"));
        QCOMPARE(path, QStringLiteral("#Icons\\Tree.bmp"));
        // With tip, command, key and bitmap name left empty, key, tip, BMP and caption all take
        // the file name without folder or extension. CMD stays empty and DLL is 0.
        QVERIFY(v.bAddIcon(path, QString(), QString(), QString(), QString()));
        QCOMPARE(v.ImageCount(), 1);
        QCOMPARE(v.sGetImgTag(1),
            QStringLiteral("IDX:1;KEY:Tree;TIP:Tree;CMD:`ROW:1;COL:1;BMP:Tree;BMPPATH:#Icons\\Tree.bmp;DLL:0;"));
        QCOMPARE(v.element(1).image.topLeft(), QPoint(0, 0));
        QCOMPARE(v.Columns(), 1);
        QCOMPARE(v.Rows(), 1);
        // Added, not yet loaded, not yet shown.
        QVERIFY(!v.element(1).hasPicture);
        QVERIFY(!v.element(1).imageVisible);
        QCOMPARE(v.element(1).caption, QStringLiteral("Tree"));

        // The second add gives every field explicitly. A 600-pixel view is 9000 twips, room for
        // five 1770-twip cells, so this picture lands at ROW 1, COL 2.
        QVERIFY(v.bAddIcon(
            path, QStringLiteral("A tip"), QStringLiteral("CMD1;CMD2;"), QStringLiteral("Oak"), QStringLiteral("Bmp")));
        QCOMPARE(v.sGetImgTag(2),
            QStringLiteral(
                "IDX:2;KEY:Oak;TIP:A tip;CMD:CMD1;CMD2;`ROW:1;COL:2;BMP:Bmp;BMPPATH:#Icons\\Tree.bmp;DLL:0;"));
        QCOMPARE(v.sGetImgCmd(2), QStringLiteral("CMD1;CMD2;"));
        // The tag keeps the key as given ("Oak"), but sGetImgKey returns it in upper case.
        QCOMPARE(v.sGetImgKey(2), QStringLiteral("OAK"));
        QCOMPARE(v.sGetImgTip(2), QStringLiteral("A tip"));
        QCOMPARE(v.sGetImgPath(2), QStringLiteral("#Icons\\Tree.bmp"));
        // The missing flag stays empty until a load is tried (see
        // missingFileIsAcceptedAndShownAsMissing).
        QCOMPARE(v.sGetImgMissing(2), QString());
    }

    // A cleared view keeps its record storage and its sorts' room for the next pool: whatever
    // the old pool held, the new pool's tags and records are those a view that never held a
    // pool gives, before and after a sort, and a copy of an old tag held elsewhere keeps its
    // text.
    void aPoolAddedAfterAClearedOneIsTheSameAsInAFreshView()
    {
        // The old pool uses long tips, a 60-character command and its own keys. The new pool mixes
        // empty fields with a tip longer than any before, so old content is both longer and
        // shorter than what replaces it.
        Folders f;
        struct Add {
            QString name, tip, cmd, key;
        };
        const QList<Add> before
            = {{QStringLiteral("Old1"), QStringLiteral("A long tip ").repeated(8), QString(), QStringLiteral("ZZ")},
                {QStringLiteral("Old2"), QString(), QString(), QString()},
                {QStringLiteral("Old3"), QString(), QStringLiteral("C;").repeated(30), QStringLiteral("A")}};
        const QList<Add> pool = {{QStringLiteral("Pine"), QString(), QString(), QString()},
            {QStringLiteral("Fir"), QStringLiteral("Tip"), QStringLiteral("CMD1;"), QStringLiteral("B")},
            {QStringLiteral("Oak"), QStringLiteral("A much longer tip than any before it ").repeated(4), QString(),
                QString()},
            {QStringLiteral("Ash"), QString(), QString(), QStringLiteral("A")}};
        // QVERIFY inside the lambda returns only from the lambda. A failed add still marks the
        // case failed, but it stops the remaining adds of that list.
        auto add = [&](ImageView& v, const QList<Add>& adds) {
            for (const Add& a : adds)
                QVERIFY(v.bAddIcon(f.picture(a.name), a.tip, a.cmd, a.key, QString()));
        };
        // The fresh view is the reference. It gets the same width and the same pool as the reused
        // view.
        ImageView fresh;
        ivtest::place(fresh, 600, 200);
        add(fresh, pool);
        ImageView reused;
        ivtest::place(reused, 600, 200);
        add(reused, before);
        // held shares its characters with the tag in the view. heldText is built from the raw
        // characters and so owns a separate copy. The last check therefore shows held's text
        // survived the clear, the refill and the sort.
        const QString held = reused.sGetImgTag(2);
        const QString heldText = QString(held.constData(), held.size());
        reused.ClearAllImages();
        add(reused, pool);
        // The first comparison is before any sort, so records, tags and places must match in
        // insertion order.
        ivtest::compareViews(reused, fresh);
        // Both views are sorted, then compared again, so the reused view's sort must also give the
        // fresh view's order.
        fresh.Quicksort();
        reused.Quicksort();
        ivtest::compareViews(reused, fresh);
        QCOMPARE(held, heldText);
    }

    // Expected bitmap names: the file part after the last backslash, cut at its last point.
    // "Big.Tree.bmp" keeps "Big.Tree". A folder with a point but a file part without one gives an
    // empty name, while a bare name with no backslash is kept whole.
    void bitmapNameFromThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bmp");
        QTest::newRow("host folder file") << "#Icons\\Tree.bmp"
                                          << "Tree";
        QTest::newRow("full path") << "C:\\Pics\\Big.Tree.bmp"
                                   << "Big.Tree";
        QTest::newRow("point in folder, none in name") << "C:\\My.Pics\\Tree"
                                                       << "";
        QTest::newRow("bare library name") << "Tree"
                                           << "Tree";
        QTest::newRow("bare name with point") << "Tree.bmp"
                                              << "Tree";
    }
    // The bitmap name found from the path also becomes the default KEY and TIP. The tag's KEY
    // keeps the case of the path.
    void bitmapNameFromThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, bmp);
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 200);
        QVERIFY(v.bAddIcon(path, QString(), QString(), QString(), QString()));
        QCOMPARE(v.sGetImgBmp(1), bmp);
        QCOMPARE(modUtil_2::sGetKeyValue(v.sGetImgTag(1), QStringLiteral("KEY")), bmp);
        QCOMPARE(v.sGetImgTip(1), bmp);
        // The resource reader is not there: no library holds the name.
        QCOMPARE(modUtil_2::sGetKeyValue(v.sGetImgTag(1), QStringLiteral("DLL")), QStringLiteral("0"));
    }

    // Checks that an oversized file is refused with one message and no Click, and that a file at
    // the limit is accepted silently.
    void tooLargeFileIsRefused()
    {
        Folders f;
        // The current pool's name, set here through index 52, is what the message tells the user
        // to right-click.
        gsPoolName[52] = QStringLiteral("CUSTOM");
        giCurPool = 52;
        ImageView v;
        ivtest::place(v, 600, 200);
        // Two files are written into the host's Icons folder: one of 9000 bytes and one of 8200
        // bytes.
        f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Big.bmp"), QByteArray(9000, 'x'));
        f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Edge.bmp"), QByteArray(8200, 'x'));
        QSignalSpy clicks(&v, &ImageView::Click);
        QVERIFY(!v.bAddIcon(QStringLiteral("#Icons\\Big.bmp"), QString(), QString(), QString(), QString(), true));
        QCOMPARE(v.ImageCount(), 0);
        QCOMPARE(clicks.count(), 0);
        // Exactly one message for the refused file. The later add at the limit leaves the count at
        // one.
        QCOMPARE(f.prompts.boxes.size(), 1);
        const modPrompt::MsgBoxCall box = f.prompts.boxes.first();
        QCOMPARE(box.title, QStringLiteral("File Is Too Large"));
        QCOMPARE(box.style & 0xF0, 48);
        // The size is written with a thousands separator ("9,000"), and the lines are joined with
        // CR LF pairs.
        QCOMPARE(box.text,
            QStringLiteral("C:\\CC2\\Icons\\Big.bmp\r\n\r\nat 9,000 bytes this file is too large,\r\n\r\n"
                           "and will not be added to the pool.\r\n\r\nManually Remove:\r\n\r\n"
                           "Right-click the CUSTOM icon,\r\n\r\nChoose 'Open mnu File'."));
        // The limit itself is allowed.
        QVERIFY(v.bAddIcon(QStringLiteral("#Icons\\Edge.bmp"), QString(), QString(), QString(), QString()));
        QCOMPARE(v.ImageCount(), 1);
        QCOMPARE(f.prompts.boxes.size(), 1);
    }

    // A pool's pictures added together give what adding them one at a time gives: every
    // record, place and caption, the bar, and the same messages in the same order, also
    // across the stretches the files are sized in and after a refused or unreadable file.
    void addingTogetherAsOneAtATime_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("tooLarge");
        QTest::addColumn<QList<int>>("unreadable");
        QTest::addColumn<int>("selected");
        QTest::newRow("three") << 3 << QList<int>{} << QList<int>{} << 0;
        QTest::newRow("stretches") << 600 << QList<int>{} << QList<int>{} << 0;
        // Of 600 icons, those at indices 0, 255, 256 and 599 are refused.
        QTest::newRow("refused at a stretch's ends") << 600 << QList<int>{0, 255, 256, 599} << QList<int>{} << 0;
        QTest::newRow("unreadable and refused") << 300 << QList<int>{7, 9} << QList<int>{8, 256} << 0;
        QTest::newRow("a picture selected before") << 40 << QList<int>{5} << QList<int>{} << 2;
    }

    // Adds the same list once with bAddIcon per icon and once with AddIcons, from identical
    // starting views, then compares counts, messages and the whole view.
    void addingTogetherAsOneAtATime()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, tooLarge);
        QFETCH(QList<int>, unreadable);
        QFETCH(int, selected);
        Folders f;
        const QString big = QStringLiteral("#Icons\\Big.bmp");
        f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Big.bmp"), QByteArray(9000, 'x'));
        const QString present = f.picture(QStringLiteral("Here"));
        std::vector<ImageView::NewIcon> icons;
        // Every third icon points at an existing file and the rest at names not on disk, so loaded
        // and missing pictures are interleaved. Oversized and unreadable indices override this.
        for (int i = 0; i < count; ++i) {
            ImageView::NewIcon icon;
            if (tooLarge.contains(i))
                icon.bmpPath = big;
            else if (unreadable.contains(i))
                icon.bmpPath = QStringLiteral("#Icons\\") + QString(300, QLatin1Char('n')) + QStringLiteral(".bmp");
            else
                icon.bmpPath = i % 3 == 0 ? present : QStringLiteral("#Icons\\Gone%1.bmp").arg(i);
            // A key or tip holding another field's name, which the next place is read past.
            icon.key = i % 7 == 0 ? QStringLiteral("ARROW:%1").arg(i) : QStringLiteral("K%1").arg(i);
            // Every eleventh tip is literally "COL:9", text a reader of the COL field must not
            // mistake for the field.
            icon.tip = i % 11 == 0 ? QStringLiteral("COL:9") : QString();
            icon.cmd = QStringLiteral("cmd%1").arg(i);
            icons.push_back(icon);
        }

        // Both views start the same: four label cells wide, pictures A, B and C, an optional
        // selection. The prompt record is cleared last so only messages from the adds under test
        // are compared.
        const auto fresh = [&](ImageView& v) {
            ivtest::place(v, ivtest::widthFor(v, 4, true), 200);
            ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            if (selected > 0)
                v.setSelectedIndex(selected);
            f.prompts.boxes.clear();
        };
        ImageView one;
        fresh(one);
        int added = 0;
        for (const ImageView::NewIcon& icon : icons)
            added += one.bAddIcon(icon.bmpPath, icon.tip, icon.cmd, icon.key, icon.bmp) ? 1 : 0;
        // Copied before the second view is built, because fresh() clears the shared prompt record.
        const QList<modPrompt::MsgBoxCall> oneBoxes = f.prompts.boxes;

        ImageView together;
        fresh(together);
        // AddIcons returns how many it added, which must equal the one-at-a-time count.
        QCOMPARE(together.AddIcons(icons), added);
        // Only oversized files are refused. Unreadable names are still added, yet each also
        // produces a message, as the next check's sum shows.
        QCOMPARE(added, count - int(tooLarge.size()));
        QCOMPARE(f.prompts.boxes.size(), oneBoxes.size());
        QCOMPARE(oneBoxes.size(), tooLarge.size() + unreadable.size());
        // Messages must match one for one in text, title and order, not just in number.
        for (qsizetype b = 0; b < oneBoxes.size(); ++b) {
            QCOMPARE(f.prompts.boxes.at(b).text, oneBoxes.at(b).text);
            QCOMPARE(f.prompts.boxes.at(b).title, oneBoxes.at(b).title);
        }

        ivtest::compareViews(together, one);
    }

    // A file that is not on disk is accepted without a message. Only loading marks it missing,
    // with "1", and gives it the application's Missing.gif, still shown with its label.
    void missingFileIsAcceptedAndShownAsMissing()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 200);
        QVERIFY(v.bAddIcon(QStringLiteral("#Icons\\Gone.bmp"), QString(), QString(), QString(), QString()));
        QCOMPARE(v.sGetImgMissing(1), QString());
        QVERIFY(f.prompts.boxes.isEmpty());
        v.LoadAndShowVisibleImages();
        QCOMPARE(v.sGetImgMissing(1), QStringLiteral("1"));
        QVERIFY(v.element(1).hasPicture);
        QCOMPARE(v.pGetImgPic(1), iconviews::appPicture(QStringLiteral("Missing.gif")));
        QVERIFY(v.element(1).imageVisible);
        QVERIFY(v.element(1).labelVisible);
    }

    // The same missing-file case with a host settings file present: loading still marks it missing
    // and still gives it a picture.
    void placeholderFolderDefaultsToExePics()
    {
        Folders f;
        f.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\nVirgin=0\r\n");
        ImageView v;
        ivtest::place(v, 600, 200);
        QVERIFY(v.bAddIcon(QStringLiteral("#Icons\\Gone.bmp"), QString(), QString(), QString(), QString()));
        v.LoadAndShowVisibleImages();
        QCOMPARE(v.sGetImgMissing(1), QStringLiteral("1"));
        QVERIFY(v.element(1).hasPicture);
    }

    // DLL is forced to 1 while no library is set. Loading then falls back to the file, so the red
    // pixel shows and nothing is marked missing.
    void libraryPictureTheLibraryLacksLoadsTheFile()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 200);
        const QString path = f.picture(QStringLiteral("Tree"), Qt::red);
        QVERIFY(v.bAddIcon(path, QString(), QString(), QString(), QString()));
        // sResetKeyValue returns the tag with DLL replaced, and SetImgTag writes it back to
        // picture 1.
        v.SetImgTag(modUtil_2::sResetKeyValue(v.sGetImgTag(1), QStringLiteral("DLL"), QStringLiteral("1")), 1);
        v.LoadImagePicture(1);
        QCOMPARE(v.pGetImgPic(1).pixelColor(8, 2), QColor(Qt::red));
        QCOMPARE(v.sGetImgMissing(1), QString());
    }

    // A picture of the host library, by text name or by "#" and its identifier, is marked
    // and drawn from the library; a host-folder path of the same name is a file.
    void libraryPicturesByNameAndIdentifier_data()
    {
        // A colour of 0 marks rows where nothing can be drawn and the picture must come out
        // missing.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("text name") << "Zoom"
                                   << "1" << qRgb(0, 0, 255);
        QTest::newRow("identifier") << "#101"
                                    << "1" << qRgb(0, 255, 255);
        QTest::newRow("identifier the library lacks") << "#102"
                                                      << "0" << QRgb(0);
        QTest::newRow("host-folder file") << "#Icons\\Zoom.bmp"
                                          << "0" << qRgb(255, 0, 0);
        QTest::newRow("# and a name") << "#Zoom"
                                      << "0" << QRgb(0);
    }
    void libraryPicturesByNameAndIdentifier()
    {
        QFETCH(QString, path);
        QFETCH(QString, dll);
        QFETCH(QRgb, colour);
        using plat::pe::ResourceId;
        Folders f;
        // The library holds a bitmap by text name, ZOOM in blue, and one by number, 101 in cyan.
        QImage zoom(16, 15, QImage::Format_RGB32);
        zoom.fill(qRgb(0, 0, 255));
        QImage hundredOne(16, 15, QImage::Format_RGB32);
        hundredOne.fill(qRgb(0, 255, 255));
        f.pf.writeFile(QStringLiteral("C:\\CC2\\Pics.dll"),
            qvtest::pe::buildPe(
                {{ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromName(QStringLiteral("ZOOM")), 0x0409,
                     qvtest::img::dibOf(zoom, 24)},
                    {ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::fromNumber(101), 0x0409,
                        qvtest::img::dibOf(hundredOne, 24)}}));
        // A red host-folder file of the same name means any row that reads the file instead of the
        // library shows red.
        f.picture(QStringLiteral("Zoom"), Qt::red);
        ImageView v;
        v.setBitmapDll(QStringLiteral("C:\\CC2\\Pics.dll"));
        ivtest::place(v, 600, 200);
        // The path is given as key and bitmap name too, so every field names the same picture.
        QVERIFY(v.bAddIcon(path, QString(), QString(), path, path));
        QCOMPARE(modUtil_2::sGetKeyValue(v.sGetImgTag(1), QStringLiteral("DLL")), dll);
        v.LoadImagePicture(1);
        if (colour == 0) {
            QCOMPARE(v.sGetImgMissing(1), QStringLiteral("1"));
        } else {
            QCOMPARE(v.sGetImgMissing(1), QString());
            // The pixel at (8, 2) tells which source was drawn: blue for the library name, cyan
            // for 101, red for the file.
            QCOMPARE(v.pGetImgPic(1).pixel(8, 2), colour);
        }
        // Clears the cached library so each data row starts without one.
        plat::pe::clearLibraryCache();
    }

    // The host's lists and menu files name library pictures by identifier ("#101"): such
    // a name is a library picture when the library holds it, never a file of the host folder.
    void libraryPicturesNamedByNumber_data()
    {
        // missing is the expected missing flag, and colour the pixel read at (5, 2) after loading.
        // Missing rows expect white from the placeholder picture.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("dll");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("held by the library") << "#101"
                                             << "1"
                                             << "" << QColor(Qt::cyan);
        QTest::newRow("a text name of the library") << "ZOOM"
                                                    << "1"
                                                    << "" << QColor(Qt::blue);
        QTest::newRow("an identifier the library lacks") << "#999"
                                                         << "0"
                                                         << "1" << QColor(Qt::white);
        QTest::newRow("no identifier: a host-folder file") << "#101a"
                                                           << "0"
                                                           << "1" << QColor(Qt::white);
        QTest::newRow("a host-folder path stays a file") << "#Icons\\Tree.bmp"
                                                         << "0"
                                                         << "" << QColor(Qt::red);
    }
    void libraryPicturesNamedByNumber()
    {
        QFETCH(QString, path);
        QFETCH(QString, dll);
        QFETCH(QString, missing);
        QFETCH(QColor, colour);
        Folders f;
        f.picture(QStringLiteral("Tree"), Qt::red);
        // Builds an 8-bit DIB of a solid 16×15 image in the given colour for the library's bitmap
        // resources.
        const auto filled = [](QRgb c) {
            QImage img(16, 15, QImage::Format_ARGB32);
            img.fill(c);
            return qvtest::img::dibOf(img, 8);
        };
        using plat::pe::ResourceId;
        const ResourceId bitmap = ResourceId::fromNumber(plat::pe::rtBitmap);
        // This library holds 101 in cyan and ZOOM in blue. The host folder holds a red Tree.bmp.
        f.pf.writeFile(QStringLiteral("C:\\CC2\\fcwlang.dll"),
            qvtest::pe::buildPe({{bitmap, ResourceId::fromNumber(101), 0x0409, filled(qRgb(0, 255, 255))},
                {bitmap, ResourceId::fromName(QStringLiteral("ZOOM")), 0x0409, filled(qRgb(0, 0, 255))}}));
        ImageView v;
        v.setBitmapDll(QStringLiteral("C:\\CC2\\fcwlang.dll"));
        ivtest::place(v, 600, 200);
        QVERIFY(v.bAddIcon(path, QString(), QString(), QString(), QString()));
        QCOMPARE(modUtil_2::sGetKeyValue(v.sGetImgTag(1), QStringLiteral("DLL")), dll);
        // Picture 1 is in sight, so this loads it from the library or the file the tag names.
        v.LoadAndShowVisibleImages();
        QCOMPARE(v.sGetImgMissing(1), missing);
        QCOMPARE(v.pGetImgPic(1).pixelColor(5, 2), colour);
        // No row raises a message, missing pictures included.
        QVERIFY(f.prompts.boxes.isEmpty());

        // A tag the host wrote without the library mark loads the same picture.
        v.SetImgTag(modUtil_2::sResetKeyValue(v.sGetImgTag(1), QStringLiteral("DLL"), QStringLiteral("0")), 1);
        // Loading again after DLL is reset to 0 must give the same colour and missing flag. For
        // these names, what the library holds decides the source, not the mark in the tag.
        v.LoadImagePicture(1);
        QCOMPARE(v.pGetImgPic(1).pixelColor(5, 2), colour);
        QCOMPARE(v.sGetImgMissing(1), missing);
    }

    // After loading, a picture that no longer fits its element is replaced by the application's
    // BadIcon.gif.
    void tooBigAnElementShowsTheBadIcon()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 200);
        ivtest::addKeys(v, f, {QStringLiteral("A")});
        // The template shrinks while the image keeps its size: the picture no longer fits.
        v.setImageSizeH(12);
        // The template is now 12 × 15 = 180 twips wide while the element stays 270, so this load
        // gives the bad icon.
        v.LoadImagePicture(1);
        QCOMPARE(v.pGetImgPic(1), iconviews::appPicture(QStringLiteral("BadIcon.gif")));
    }

    void accessorsFallBackToTheSelection()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 200);
        // With no pictures, index 0 and index 1 both give an empty key.
        QCOMPARE(v.sGetImgKey(0), QString());
        QCOMPARE(v.sGetImgKey(1), QString());
        // An out-of-range index with nothing selected reads the template tag. SetImgTag then
        // returns an empty string and changes nothing.
        QCOMPARE(v.sGetImgTag(5), ImageView::kTemplateTag);
        QCOMPARE(v.SetImgTag(QStringLiteral("KEY:X;"), 3), QString());
        QCOMPARE(v.CurrentImageTag(), ImageView::kTemplateTag);
        ivtest::addKeys(v, f, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // Nothing selected: the template answers, and writes change nothing.
        QCOMPARE(v.sGetImgKey(0), QString());
        v.setCurrentImageTag(QStringLiteral("KEY:X;"));
        QCOMPARE(v.sGetImgTag(0), ImageView::kTemplateTag);
        // Once picture 2 is selected, index 0, index ImageCount + 1 and a negative index all read
        // it.
        v.setSelectedIndex(2);
        QCOMPARE(v.sGetImgKey(0), QStringLiteral("B"));
        QCOMPARE(v.sGetImgKey(v.ImageCount() + 1), QStringLiteral("B"));
        QCOMPARE(v.sGetImgKey(-4), QStringLiteral("B"));
        QCOMPARE(v.sGetImgKey(3), QStringLiteral("C"));
        // A whole new tag, fields the view does not know included.
        QCOMPARE(v.SetImgTag(QStringLiteral("KEY:zz;POS:104;CMD:x;y`"), 0), QString());
        QCOMPARE(v.sGetImgTag(2), QStringLiteral("KEY:zz;POS:104;CMD:x;y`"));
        QCOMPARE(v.CurrentImageTag(), QStringLiteral("KEY:zz;POS:104;CMD:x;y`"));
        // sGetImgCmd with no index reads the selected picture.
        QCOMPARE(v.sGetImgCmd(), QStringLiteral("x;y"));
        // Writing the current tag changes the selected picture's tag, here picture 2.
        v.setCurrentImageTag(QStringLiteral("KEY:q;"));
        QCOMPARE(v.sGetImgTag(2), QStringLiteral("KEY:q;"));
        QCOMPARE(v.sGetImgKey(2), QStringLiteral("Q"));
    }

    void clearAllImagesLeavesOnlyTheTemplate()
    {
        Folders f;
        ImageView v;
        // Two label cells wide and 100 px high: 1500 twips hold 5 whole 285-twip rows. 20 pictures
        // make 10 rows, so the bar has a non-zero Max and a value of 3 is reachable.
        ivtest::place(v, ivtest::widthFor(v, 2, true), 100);
        ivtest::addKeys(v, f, ivtest::numbered(20));
        v.LoadAndShowVisibleImages();
        v.scrollBar()->setValue(3);
        QVERIFY(v.scrollBar()->maximum() > 0);
        v.setSelectedIndex(4);
        // Clearing resets counts, selection, grid size, scroll state, decoded pictures and the
        // visible list, and leaves only the template.
        v.ClearAllImages();
        QCOMPARE(v.ImageCount(), 0);
        QCOMPARE(v.SelectedIndex(), 0);
        QCOMPARE(v.Rows(), 0);
        QCOMPARE(v.Columns(), 0);
        QCOMPARE(v.LastScrollValue(), 0);
        QCOMPARE(v.scrollBar()->maximum(), 0);
        QCOMPARE(v.scrollBar()->value(), 0);
        QCOMPARE(v.DecodedCount(), 0);
        QVERIFY(v.VisibleList().isEmpty());
        QCOMPARE(v.sGetImgTag(1), ImageView::kTemplateTag);
        // The view fills again from the top.
        ivtest::addKeys(v, f, {QStringLiteral("New")});
        QCOMPARE(v.element(1).image.topLeft(), QPoint(0, 0));
        QCOMPARE(v.sGetImgTag(1).left(6), QStringLiteral("IDX:1;"));
    }

    void incrementalAndFullLayoutAgree()
    {
        Folders f;
        ImageView v;
        // Four label cells wide and 400 px high. Ten pictures fill rows of 4, 4 and 2.
        ivtest::place(v, ivtest::widthFor(v, 4, true), 400);
        ivtest::addKeys(v, f, ivtest::numbered(10));
        QCOMPARE(v.Columns(), 4);
        QCOMPARE(v.Rows(), 3);
        for (qint32 i = 1; i <= 10; ++i) {
            // Worked: picture 6 is row (5 / 4) + 1 = 2, column 5 % 4 + 1 = 2, so its image starts
            // at (1770, 285).
            const int row = (i - 1) / 4 + 1;
            const int col = (i - 1) % 4 + 1;
            QCOMPARE(v.element(i).image.topLeft(), QPoint(1770 * (col - 1), 285 * (row - 1)));
            QCOMPARE(modUtil_2::sGetKeyValue(v.sGetImgTag(i), QStringLiteral("ROW")), QString::number(row));
            QCOMPARE(modUtil_2::sGetKeyValue(v.sGetImgTag(i), QStringLiteral("COL")), QString::number(col));
            // Added one by one: the label right after the image.
            QCOMPARE(v.element(i).label, QRect(1770 * (col - 1) + 270, 285 * (row - 1), 1470, 270));
        }
        // ShowLabels re-lays out every picture. The grid stays 4 × 3, but label places change.
        v.ShowLabels(true);
        QCOMPARE(v.Columns(), 4);
        QCOMPARE(v.Rows(), 3);
        // Laid out in full: one pixel between image and label.
        QCOMPARE(v.element(6).label, QRect(1770 + 285, 285, 1470, 270));
        // 400 px are 6000 twips, enough for all three rows, so all ten pictures are in sight.
        QCOMPARE(v.VisibleList().size(), 10);

        // Without labels the cells shrink to the image and its gap.
        v.ShowLabels(false);
        // Without labels a cell is only 285 twips wide, so more than four fit the same width.
        // Picture 2 moves to x = 285.
        QVERIFY(v.Columns() > 4);
        QCOMPARE(v.element(2).image.topLeft(), QPoint(285, 0));
        QVERIFY(!v.element(2).labelVisible);
        QVERIFY(v.element(2).imageVisible);
    }

    void fullLayoutOfANarrowViewport()
    {
        Folders f;
        ImageView v;
        // Placed wide first, so the three pictures start in one row before the narrowing
        // re-layout.
        ivtest::place(v, 600, 400);
        ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // 1,800 twips: no room for a second 1,770-twip cell.
        v.resize(120, 400);
        // ResizeControl lays the view out again for the new size.
        v.ResizeControl();
        // Three rows of 285 twips take 855 twips of the 6000 available, so no bar is needed.
        QVERIFY(!v.bScrollBarShown());
        QCOMPARE(v.Columns(), 1);
        QCOMPARE(v.Rows(), 3);
        // Picture 3 is in row 3: y = 2 × 285 = 570.
        QCOMPARE(v.element(3).image.topLeft(), QPoint(0, 570));
    }

    void scrollingMovesEveryElementByOneRow()
    {
        Folders f;
        ImageView v;
        // Two label cells wide. 120 px are 1800 twips, which hold 1800 / 285 = 6 whole rows.
        ivtest::place(v, ivtest::widthFor(v, 2, true), 120);  // 6 whole rows of 285 twips
        ivtest::addKeys(v, f, ivtest::numbered(30));
        v.LoadAndShowVisibleImages();
        // 30 pictures in 2 columns are 15 rows. Max is 15 − 6 = 9, and a page is the 6 whole rows.
        QCOMPARE(v.Rows(), 15);
        QCOMPARE(v.scrollBar()->maximum(), 15 - 6);
        QVERIFY(v.bScrollBarShown());
        QCOMPARE(v.scrollBar()->pageStep(), 6);
        QList<QRect> images;
        QList<QRect> labels;
        for (qint32 i = 1; i <= 30; ++i) {
            images << v.element(i).image;
            labels << v.element(i).label;
        }
        // One step moves every image and label up by exactly one row height of 285 twips.
        v.scrollBar()->setValue(1);
        QCOMPARE(v.LastScrollValue(), 1);
        for (qint32 i = 1; i <= 30; ++i) {
            QCOMPARE(v.element(i).image, images.at(i - 1).translated(0, -285));
            QCOMPARE(v.element(i).label, labels.at(i - 1).translated(0, -285));
        }
        // Row 1 left the viewport and dropped its pictures; row 8 came in loaded.
        QVERIFY(!v.element(1).hasPicture);
        QVERIFY(!v.element(2).hasPicture);
        // At value 1, row 2 is the first in sight. Picture 3 (row 2) and picture 15 (row 8) are
        // loaded, and picture 17 (row 9) is not.
        QVERIFY(v.element(3).hasPicture);
        QVERIFY(v.element(15).hasPicture);
        QVERIFY(v.element(15).imageVisible);
        QVERIFY(!v.element(17).hasPicture);
        QVERIFY(v.DecodedCount() <= 2 * 7 * 2);

        // The wheel: near the end one row per notch, at the end nothing.
        v.scrollBar()->setValue(5);
        // From 5, three notches move to 8, which is still within Max 9. From 8, 8 + 3 would pass
        // 9, so one row to 9. At 9, nothing moves. A positive amount of 2 moves back two rows to
        // 7.
        v.RotavexScroll(-3);
        QCOMPARE(v.scrollBar()->value(), 8);
        v.RotavexScroll(-3);
        QCOMPARE(v.scrollBar()->value(), 9);
        v.RotavexScroll(-3);
        QCOMPARE(v.scrollBar()->value(), 9);
        v.RotavexScroll(2);
        QCOMPARE(v.scrollBar()->value(), 7);
        QCOMPARE(v.LastScrollValue(), 7);
    }

    // Max is 10 here, and a negative amount moves towards the end. A step that would pass Max
    // moves one row instead, and at Max nothing moves.
    void rotavexScroll_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("expected");
        QTest::newRow("towards end, room") << 2 << -3 << 5;
        QTest::newRow("towards end, near Max") << 8 << -3 << 9;
        QTest::newRow("towards end, one short") << 9 << -3 << 10;
        QTest::newRow("towards end, at Max") << 10 << -3 << 10;
        QTest::newRow("towards start, room") << 6 << 3 << 3;
        // Towards the start, a step that would reach or pass Min moves one row. From 2, 2 − 3 is
        // below 0, giving 1. From 3, 3 − 3 lands exactly on 0, yet still moves only to 2.
        QTest::newRow("towards start, near Min") << 2 << 3 << 1;
        QTest::newRow("towards start, exactly to Min") << 3 << 3 << 2;
        QTest::newRow("towards start, at Min") << 0 << 3 << 0;
        QTest::newRow("zero amount") << 4 << 0 << 4;
    }
    void rotavexScroll()
    {
        QFETCH(int, value);
        QFETCH(int, amount);
        QFETCH(int, expected);
        Folders f;
        ImageView v;
        // One label cell wide. 100 px are 1500 twips, 5 whole rows, so 15 pictures give Max 15 − 5
        // = 10.
        ivtest::place(v, ivtest::widthFor(v, 1, true), 100);  // 5 whole rows
        ivtest::addKeys(v, f, ivtest::numbered(15));
        QCOMPARE(v.scrollBar()->maximum(), 10);
        v.scrollBar()->setValue(value);
        // The wheel amount is a 16-bit signed value.
        v.RotavexScroll(qint16(amount));
        QCOMPARE(v.scrollBar()->value(), expected);
        QCOMPARE(v.LastScrollValue(), expected);
    }

    void selectionScrollsItIntoSight()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 1, true), 100);  // 5 whole rows, 1 per row
        ivtest::addKeys(v, f, ivtest::numbered(15));
        v.LoadAndShowVisibleImages();
        // Below: its row becomes the last whole row.
        v.setSelectedIndex(9);
        // Picture 9 lies below the viewport. Value 4 shows rows 5 to 9, making row 9 the last
        // whole row.
        QCOMPARE(v.scrollBar()->value(), 9 - 5);
        QVERIFY(v.element(9).hasPicture);
        // Above: its row becomes the first.
        v.setSelectedIndex(2);
        // Picture 2 lies above, so its row becomes the first: value 1.
        QCOMPARE(v.scrollBar()->value(), 1);
        v.setSelectedIndex(15);
        // Picture 15 needs 15 − 5 = 10, exactly Max.
        QCOMPARE(v.scrollBar()->value(), 10);
        // Inside the viewport nothing moves.
        v.setSelectedIndex(13);
        QCOMPARE(v.scrollBar()->value(), 10);
        // Taller rows not yet laid out: fewer whole rows fit, and a picture whose row minus
        // the whole rows passes Max does not scroll.
        v.scrollBar()->setValue(0);
        // A 30-pixel image makes rows 450 + 15 = 465 twips, so only 3 whole rows fit 1500 twips.
        // Max is still 10 from the earlier layout. 15 − 3 = 12 passes it, so no scroll. 12 − 3 =
        // 9.
        v.setImageSizeV(30);
        v.setSelectedIndex(15);
        QCOMPARE(v.scrollBar()->value(), 0);
        v.setSelectedIndex(12);
        QCOMPARE(v.scrollBar()->value(), 12 - 3);
    }

    void rowsAboveTheViewportAreSkipped()
    {
        Folders f;
        ImageView v;
        // Two columns and 5 whole rows. 20 pictures make 10 rows.
        ivtest::place(v, ivtest::widthFor(v, 2, true), 100);
        ivtest::addKeys(v, f, ivtest::numbered(20));
        // Straight to row 4 without ever showing the first rows.
        v.scrollBar()->setValue(3);
        for (qint32 i = 1; i <= 6; ++i) {
            QVERIFY(!v.element(i).hasPicture);
            QVERIFY(!v.element(i).imageVisible);
        }
        QCOMPARE(v.VisibleList(), QList<qint32>());  // emptied by the unload after a scroll
        v.LoadAndShowVisibleImages();
        QCOMPARE(v.VisibleList().first(), 7);
        for (qint32 i = 1; i <= 6; ++i)
            QVERIFY(!v.element(i).hasPicture);
        QVERIFY(v.element(7).hasPicture);
        // HideVisibleImages(false) only hides and keeps the picture. Passing true also drops it,
        // as the last check shows.
        v.HideVisibleImages(false);
        QVERIFY(!v.element(7).imageVisible);
        QVERIFY(v.element(7).hasPicture);
        v.ShowVisibleImages();
        QVERIFY(v.element(7).imageVisible);
        v.HideVisibleImages(true);
        QVERIFY(!v.element(7).hasPicture);
    }

    void scrollBarFollowsTheRowCount()
    {
        Folders f;
        ImageView v;
        // Named as the holder view, whose bar is hidden at first.
        v.setObjectName(QStringLiteral("ImageViewHolder"));
        ivtest::place(v, ivtest::widthFor(v, 2, true), 100);
        // A hidden bar takes no width.
        v.VisibleScrollBar(false);
        QCOMPARE(v.ScrollBarWidth(), 0);
        // Two pictures make one row, well within the 5 whole rows.
        ivtest::addKeys(v, f, {QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(!v.bScrollBarShown());
        // 14 pictures make 7 rows, more than the 5 that fit, so the bar appears.
        ivtest::addKeys(v, f, ivtest::numbered(12));
        QVERIFY(v.bScrollBarShown());
        // ScrollBarWidth is in twips: the bar's pixel width × 15.
        QCOMPARE(v.ScrollBarWidth(), v.scrollBar()->width() * 15);
        QVERIFY(!v.scrollBar()->isHidden());
        v.VisibleScrollBar(false);
        QCOMPARE(v.ScrollBarWidth(), 0);
        QVERIFY(v.scrollBar()->isHidden());
    }
};

// QTEST_MAIN supplies main and runs every slot. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestImageViewModel)
#include "tst_imageview_model.moc"
