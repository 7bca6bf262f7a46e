/*
 * Tests reading picture files through iconviews::readPictureFile and finding program pictures
 * through appPicsFolder and appPicture. Each test builds a fresh qvtest::ProgramFolder, writes
 * files into it at Windows-style paths, then checks the results. The checks show that lookup
 * ignores case and that the decoder follows the content, not the extension. Undecodable content, a
 * missing file, a missing folder and anything that is not an ordinary file small enough each give
 * their own error number.
 */
#include "iconviews/picturefile.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <sys/stat.h>

class TestPictureFile : public QObject
{
    Q_OBJECT

    static QByteArray encoded(const char* format)
    {
        // The size is not square, so a width and height swapped while reading would fail the size
        // check below.
        QImage img(16, 15, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        // The buffer writes straight into bytes, so the returned array holds the whole encoded
        // file.
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, format);
        return bytes;
    }

private slots:
    void readsPicturesAnyCaseAnyName()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Tree.bmp"), encoded("BMP"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\really-a-png.bmp"), encoded("PNG"));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\text.bmp"), "not a picture");
        // Every part of this path differs in case from the one written, so success shows that
        // matching ignores case.
        const plat::Result<QImage> a = iconviews::readPictureFile(QStringLiteral("c:\\cc2\\ICONS\\tree.BMP"));
        QVERIFY(a.ok());
        QCOMPARE(a.value().size(), QSize(16, 15));
        // PNG data under a .bmp name still decodes, so the format comes from the bytes.
        QVERIFY(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\Icons\\really-a-png.bmp")).ok());
        // A file that exists but does not decode gives 481, which is distinct from the 53 for a
        // missing file and the 76 for a missing folder.
        QCOMPARE(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\Icons\\text.bmp")).error().number(), 481);
        QCOMPARE(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\Icons\\none.bmp")).error().number(), 53);
        QCOMPARE(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\None\\none.bmp")).error().number(), 76);
    }

    // A picture path names whatever the host's files say: a pipe, a device or a huge file
    // is refused at once, before anything is read or decoded.
    void refusesWhatIsNoPictureFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a pipe") << QStringLiteral("C:\\CC2\\Icons\\pipe.bmp");
        QTest::newRow("an endless device") << QStringLiteral("Z:\\dev\\zero");
        QTest::newRow("a file over the limit") << QStringLiteral("C:\\CC2\\Icons\\huge.bmp");
        QTest::newRow("a folder") << QStringLiteral("C:\\CC2\\Icons");
    }
    void refusesWhatIsNoPictureFile()
    {
        QFETCH(QString, path);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\CC2\\Icons"));
        // Every row creates both the named pipe and the oversized file, so each path in the data
        // table has something at it.
        QCOMPARE(
            ::mkfifo(QFile::encodeName(pf.nativeOf(QStringLiteral("C:\\CC2\\Icons\\pipe.bmp"))).constData(), 0600), 0);
        QFile huge(pf.nativeOf(QStringLiteral("C:\\CC2\\Icons\\huge.bmp")));
        // The file is made one byte over kMaxPictureFileBytes by resizing, without writing any
        // data.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(iconviews::kMaxPictureFileBytes + 1));
        huge.close();
        // Every row, including the folder itself, gives the same error 75.
        QCOMPARE(iconviews::readPictureFile(path).error().number(), 75);
        // Decoding is bounded as well, whatever size a picture's header claims.
        QCOMPARE(QImageReader::allocationLimit(), iconviews::kPictureAllocationLimitMB);
    }

    void programPicturesComeFromTheirFolder()
    {
        qvtest::ProgramFolder pf;
        // AppPics holds a relative folder name, which the check below expects to resolve under the
        // program's folder.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=Pics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pics\\Missing.gif"), encoded("PNG"));
        QCOMPARE(iconviews::appPicsFolder(), QStringLiteral("C:\\Quorvane\\Pics"));
        // The .gif name holds PNG data and still loads, so appPicture also decodes by content.
        QVERIFY(!iconviews::appPicture(QStringLiteral("Missing.gif")).isNull());
        // A picture that is absent comes back as a null image rather than as an error.
        QVERIFY(iconviews::appPicture(QStringLiteral("BadIcon.gif")).isNull());
    }

    void theDefaultPictureFolderIsExePics()
    {
        qvtest::ProgramFolder pf;
        QCOMPARE(iconviews::appPicsFolder(), QStringLiteral("C:\\Quorvane\\ExePics"));
        // An empty argument gives the program folder itself, with its trailing backslash.
        QCOMPARE(iconviews::appPicsFolder(QString()), QStringLiteral("C:\\Quorvane\\"));
    }
};

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
