#include <picturefile.h>
#include <qvtest.h>

#include <QBuffer>
#include <QtTest>

class TestPictureFile : public QObject {
    Q_OBJECT

    static QByteArray encoded(const char* format)
    {
        QImage img(16, 15, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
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
        const plat::Result<QImage> a = iconviews::readPictureFile(QStringLiteral("c:\\cc2\\ICONS\\tree.BMP"));
        QVERIFY(a.ok());
        QCOMPARE(a.value().size(), QSize(16, 15));
        QVERIFY(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\Icons\\really-a-png.bmp")).ok());
        QCOMPARE(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\Icons\\text.bmp")).error().number(), 481);
        QCOMPARE(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\Icons\\none.bmp")).error().number(), 53);
        QCOMPARE(iconviews::readPictureFile(QStringLiteral("C:\\CC2\\None\\none.bmp")).error().number(), 76);
    }

    void programPicturesComeFromTheirFolder()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=Pics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pics\\Missing.gif"), encoded("PNG"));
        QCOMPARE(iconviews::appPicsFolder(), QStringLiteral("C:\\Quorvane\\Pics"));
        QVERIFY(!iconviews::appPicture(QStringLiteral("Missing.gif")).isNull());
        QVERIFY(iconviews::appPicture(QStringLiteral("BadIcon.gif")).isNull());
    }

    void theDefaultPictureFolderIsExePics()
    {
        qvtest::ProgramFolder pf;
        QCOMPARE(iconviews::appPicsFolder(), QStringLiteral("C:\\Quorvane\\ExePics"));
        QCOMPARE(iconviews::appPicsFolder(QString()), QStringLiteral("C:\\Quorvane\\"));
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
