/*
 * Tests the application registry's rebuild from the [APPS] IconPool lines of the settings file:
 * each entry's name, menu path, picture source and enabled state, the fixed slots, lines it skips,
 * picture errors and an unreadable settings file. A final test passes the rebuilt slots to a pool
 * AppStrip. Each test builds a RegistryHost, which writes the host files and settings before the
 * rebuild runs; the destructor resets the service globals, the twips scale and the library cache.
 * Pictures are told apart by colourOf, which reads each picture's top-left pixel.
 */
#include "setspools/AppRegistry.h"
#include "setspools/AppStrip.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/screen.h"

#include <QBuffer>
#include <QTest>

namespace {

// A 16 by 16 picture in one colour, so that a single pixel identifies where a picture came from.
QByteArray bmp(QRgb colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Two distinct colours, one for the placeholder and one for the picture file.
const QRgb kPlaceholder = qRgb(1, 2, 3);
const QRgb kFilePicture = qRgb(200, 100, 50);

// Host folder C:\CC2 holding fcw32.mnu, dd2.mnu and Icons\dd2.bmp (but no picture library);
// the program picture folder holding the placeholder.
struct RegistryHost {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    // The given lines follow the [APPS] header, so they are that section's entries; no picture
    // library is written at gsPicDll.
    explicit RegistryHost(const QByteArray& apps)
    {
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        // Only fcw32.mnu and dd2.mnu exist, and the enabled column follows that: the sym.mnu entry
        // is the one disabled.
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "x\r\n");
        pf.writeFile(QStringLiteral("C:\\CC2\\dd2.mnu"), "x\r\n");
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\dd2.bmp"), bmp(kFilePicture));
        // A file with a .bmp name that holds text, not a picture.
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\broken.bmp"), "no picture");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bmp(kPlaceholder));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[PICS]\r\nAllPics=AllPics.Lst\r\n[POOLS]\r\nDLLPool=Lang.Lst\r\n[APPS]\r\n" + apps);
    }
    ~RegistryHost()
    {
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
        plat::pe::clearLibraryCache();
    }
    QByteArray log() const { return pf.readFile(gMsgHandler->logFilePath()); }
};

// A null picture reads as "host". The alpha byte is forced on both sides of each compare, so a
// pixel such as 0x00010203 still matches the placeholder.
QString colourOf(const QImage& picture)
{
    if (picture.isNull())
        return QStringLiteral("host");
    const QRgb c = picture.pixel(0, 0) | 0xff000000u;
    if (c == (kPlaceholder | 0xff000000u))
        return QStringLiteral("placeholder");
    if (c == (kFilePicture | 0xff000000u))
        return QStringLiteral("file");
    return QStringLiteral("other");
}

}  // namespace

// The registry's rebuild: the slot tables, each application's picture and enabled state.
class TestAppRegistryPictures : public QObject
{
    Q_OBJECT
private slots:
    void rebuild_data()
    {
        // Columns: the IconPool line, the expected name after "IconPool", the menu path under the
        // host folder, the picture source and the enabled state.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("the host's entry keeps the host picture") << QByteArray("IconPoolCC2=fcw32.mnu") << "CC2"
                                                                 << "C:\\CC2\\fcw32.mnu"
                                                                 << "host" << true;
        QTest::newRow("a picture file with # for the host folder")
            << QByteArray("IconPoolDD2=dd2.mnu;#Icons\\dd2.bmp") << "DD2"
            << "C:\\CC2\\dd2.mnu"
            << "file" << true;
        QTest::newRow("$ for the host folder too") << QByteArray("IconPoolDD2=dd2.mnu;$Icons\\dd2.bmp") << "DD2"
                                                   << "C:\\CC2\\dd2.mnu"
                                                   << "file" << true;
        // Only the lower-case extension counts as a file; with no library present, the name finds
        // nothing and the placeholder is used.
        QTest::newRow("an upper-case extension is a library name")
            << QByteArray("IconPoolDD2=dd2.mnu;#Icons\\DD2.BMP") << "DD2"
            << "C:\\CC2\\dd2.mnu"
            << "placeholder" << true;
        QTest::newRow("no picture part: NAME in the library, else the placeholder")
            << QByteArray("IconPoolSYM=sym.mnu") << "SYM"
            << "C:\\CC2\\sym.mnu"
            << "placeholder" << false;
        QTest::newRow("a picture file that is not there, quietly")
            << QByteArray("IconPoolXY=dd2.mnu;#Icons\\none.bmp") << "XY"
            << "C:\\CC2\\dd2.mnu"
            << "placeholder" << true;
        // Only the exact name CC2 gets the host picture.
        QTest::newRow("cc2 in lower case is looked up like any other") << QByteArray("IconPoolcc2=fcw32.mnu") << "cc2"
                                                                       << "C:\\CC2\\fcw32.mnu"
                                                                       << "placeholder" << true;
    }
    void rebuild()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, picture);
        QFETCH(bool, enabled);
        // The line gets a line ending like any entry of the settings file.
        RegistryHost host(line + "\r\n");
        const QList<appregistry::AppSlot> apps = appregistry::rebuildSlots();
        QCOMPARE(apps.size(), 1);
        QCOMPARE(giNumApps, qint16(1));
        QCOMPARE(gsSetName[0], name);
        QCOMPARE(gsPoolName[0], name);
        QCOMPARE(gsPoolFile[0], path);
        QCOMPARE(colourOf(apps.first().picture), picture);
        QCOMPARE(apps.first().enabled, enabled);
        // None of these cases opens a message box, including the missing picture file.
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    void fixedSlots()
    {
        RegistryHost host("IconPoolCC2=fcw32.mnu\r\n");
        appregistry::rebuildSlots();
        const QStringList bars{QStringLiteral("RightIconBar2"), QStringLiteral("RightIconBar1"),
            QStringLiteral("LeftIconBar2"), QStringLiteral("LeftIconBar1"), QStringLiteral("FileIconBar"),
            QStringLiteral("CustomIconBar2"), QStringLiteral("CustomIconBar4"), QStringLiteral("CustomIconBar3")};
        for (int b = 0; b < 8; ++b)
            QCOMPARE(gsBarName[std::size_t(b)], bars.at(b));
        QCOMPARE(gsSetName[51], QStringLiteral("NONE"));
        QCOMPARE(gsSetName[52], QStringLiteral("CUSTOM"));
        QCOMPARE(gsPoolName[51], QStringLiteral("ALL"));
        QCOMPARE(gsPoolName[52], QStringLiteral("CUSTOM"));
        QCOMPARE(gsPoolName[53], QStringLiteral("DLL"));
        // Slots 51 and 53 take their files from [PICS] AllPics and [POOLS] DLLPool.
        QCOMPARE(gsPoolFile[51], QStringLiteral("AllPics.Lst"));
        QCOMPARE(gsPoolFile[53], QStringLiteral("Lang.Lst"));
    }

    // The rebuild goes on past lines it cannot use and says so in the log.
    void skippedLinesAreLogged()
    {
        // One line without "=" and then 52 good ones. A0 to A50 fill the 51 slots, A51 is skipped,
        // and both skipped lines are logged in full.
        QByteArray lines = "IconPoolBroken\r\n";
        for (int i = 0; i < 52; ++i)
            lines += "IconPoolA" + QByteArray::number(i) + "=dd2.mnu\r\n";
        RegistryHost host(lines);
        QCOMPARE(appregistry::rebuildSlots().size(), 51);
        QCOMPARE(giNumApps, qint16(51));
        // Slot 53 is still filled after the table is full.
        QCOMPARE(gsPoolName[53], QStringLiteral("DLL"));
        const QByteArray log = host.log();
        QVERIFY(log.contains("IconPoolBroken"));
        QVERIFY(log.contains("IconPoolA51=dd2.mnu"));
        QVERIFY(!log.contains("IconPoolA50=dd2.mnu"));
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    // A picture file that is no picture is told once for the whole rebuild.
    void brokenPicturesBoxedOnce()
    {
        // Two entries name the same broken file: the log gets two entries, but only one box is
        // shown, answered with vbYes.
        RegistryHost host("IconPoolB1=dd2.mnu;#Icons\\broken.bmp\r\nIconPoolB2=dd2.mnu;#Icons\\broken.bmp\r\n");
        host.prompts.answers = {modPrompt::vbYes};
        const QList<appregistry::AppSlot> apps = appregistry::rebuildSlots();
        QCOMPARE(apps.size(), 2);
        QCOMPARE(colourOf(apps.at(1).picture), QStringLiteral("placeholder"));
        QCOMPARE(host.prompts.boxes.size(), 1);
        QVERIFY(host.prompts.boxes.first().text.contains(QLatin1String("modFrmMain.LoadAppPicture")));
        QCOMPARE(host.log().count("modFrmMain.LoadAppPicture"), 2);
    }

    // A settings file that cannot be read is reported once; the rebuild has no applications.
    void unreadableSettings()
    {
        RegistryHost host("IconPoolCC2=fcw32.mnu\r\n");
        // Values left over from a previous rebuild, which the failed rebuild must clear.
        giNumApps = 3;
        gsPoolName[2] = QStringLiteral("OLD");
        // Replacing the settings file with a folder of the same name makes reading it fail.
        host.pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), QByteArray());
        QFile::remove(host.pf.nativeOf(QStringLiteral("C:\\Quorvane\\Quorvane.ini")));
        host.pf.makeFolder(QStringLiteral("C:\\Quorvane\\Quorvane.ini"));
        host.prompts.answers = {modPrompt::vbOK, modPrompt::vbOK, modPrompt::vbYes};
        QVERIFY(appregistry::rebuildSlots().isEmpty());
        QCOMPARE(giNumApps, qint16(0));
        QVERIFY(gsPoolName[2].isEmpty());
        // The settings reads of the fixed slots box on their own; the registry's once.
        QCOMPARE(host.prompts.texts().filter(QStringLiteral("frmMain.SetupValidApps")).size(), 1);
        // Slot 52 is named even when the settings cannot be read.
        QCOMPARE(gsSetName[52], QStringLiteral("CUSTOM"));
    }

    // The strips take the slots: the host picture for the host's entry, the name as the
    // pool button's caption, and an earlier, longer registry's buttons hidden.
    void stripsShowTheSlots()
    {
        RegistryHost host("IconPoolCC2=fcw32.mnu\r\nIconPoolDD2=dd2.mnu;#Icons\\dd2.bmp\r\nIconPoolSYM=sym.mnu\r\n");
        // The parent lets isVisibleTo be checked without showing any window.
        QWidget container;
        AppStrip pool(AppStrip::Kind::Pool, &container, QStringLiteral("frmMain"));
        QList<appregistry::AppSlot> apps = appregistry::rebuildSlots();
        pool.showApplications(apps);
        QCOMPARE(pool.count(), 3);
        QCOMPARE(pool.button(0)->text(), QStringLiteral("CC2"));
        QCOMPARE(pool.button(0)->toolTip(), QStringLiteral("C:\\CC2\\fcw32.mnu"));
        QCOMPARE(pool.button(0)->picture(), appregistry::hostAppPicture());
        // The SYM entry's button is disabled but still visible.
        QVERIFY(!pool.button(2)->isEnabled());
        QVERIFY(pool.button(2)->isVisibleTo(&container));
        // From three entries to two: the third button still exists and is hidden, and count
        // reports two.
        apps.removeLast();
        pool.showApplications(apps);
        QCOMPARE(pool.count(), 2);
        QVERIFY(!pool.button(2)->isVisibleTo(&container));
        QVERIFY(pool.button(1)->isVisibleTo(&container));
    }
};

// QTEST_MAIN supplies main, which runs every private slot of the class as a test.
QTEST_MAIN(TestAppRegistryPictures)
#include "tst_appregistrypictures.moc"
