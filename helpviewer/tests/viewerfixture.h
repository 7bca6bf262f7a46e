#pragma once

#include "helpviewer/core/tests/helpfixture.h"
#include "helpviewer/core/tests/helpgen.h"

#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainSettings.h"
#include "helpviewer/frmHelp.h"
#include "helpviewer/helpforms.h"

#include "grid/GridView.h"

#include <QBuffer>
#include <QImage>

// A viewer's program folder with its help in C:\Quorvane\Help (XML mode, the viewer's own
// settings), its windows deleted when the test ends.
struct ViewerFixture : HelpFixture {
    explicit ViewerFixture(const QString& commandLine = QString(), const QByteArray& extraHelpSettings = QByteArray())
        : HelpFixture(commandLine)
    {
        ini("UseXML=True\r\nXmlDir=Help\r\nRTFDir=Help\r\nGrfDir=Help\r\n" + extraHelpSettings);
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Help"));
        modMain::GetHelpSettings();
    }
    ~ViewerFixture()
    {
        helpforms::deleteAll();
        modMain::setUnloadAllFormsHook({});
    }

    void file(const QString& name, const QByteArray& bytes) const
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Help\\") + name, bytes);
    }
    void help(const QList<QStringList>& topics, const QList<QStringList>& contents = {}) const
    {
        file(QStringLiteral("tHelp.xml"), helpgen::recordsetXml(helpgen::kTopicFields, topics));
        file(QStringLiteral("tHelpContent.xml"), helpgen::recordsetXml(helpgen::kContentFields, contents));
    }
    // A picture of the size, as a BMP file holds it.
    static QByteArray bmp(int width, int height, QColor colour = Qt::darkCyan)
    {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "BMP");
        return bytes;
    }

    // The list window loaded and shown with its grid, as start-up leaves it.
    frmHelp& list() const
    {
        frmHelp& l = helpforms::list();
        l.show();
        l.grid()->show();
        return l;
    }
};

// n topics "Topic 01" ... with TXT content, related to "Group<i % 3>".
inline QList<QStringList> numberedTopics(int n)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("Topic %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("K%1").arg(i),
            QString::number(i), QStringLiteral("Group%1").arg(i % 3), QStringLiteral("TXT")});
    return rows;
}
