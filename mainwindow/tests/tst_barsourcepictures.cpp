// A drop on one of the main window's bars takes the dragged picture from the bar or the
// pool view it came from: the window hands its bars the controls it holds, whatever they
// are named.
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dialogparts.h"
#include "iconviews/frmReplaceIconText.h"
#include "iconviews/tests/iconbarfixture.h"
#include "files/scanbars.h"
#include "mainwindow/frmMain.h"

#include <QPushButton>
#include <QTest>

using namespace iconbartest;

// Each row drags one picture button onto bar 1 and reads which picture the replace dialog shows
// for the source.
class TestBarSourcePictures : public QObject
{
    Q_OBJECT

private slots:
    void altDropShowsTheSourcesPicture_data()
    {
        QTest::addColumn<QString>("drag");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("from bar 0") << "BAR 0" << QColor(Qt::red);
        QTest::newRow("from bar 2") << "BAR 2" << QColor(Qt::green);
        // The pool view is the window's by its pointer, not by a name.
        QTest::newRow("from the pool") << "POOL" << QColor(Qt::cyan);
        // Bar 9 is not one of the window's bars, so the dialog still opens, but with no source
        // picture.
        QTest::newRow("a bar the window does not have") << "BAR 9" << QColor();
    }
    void altDropShowsTheSourcesPicture()
    {
        QFETCH(QString, drag);
        QFETCH(QColor, expected);
        HostFolder host;
        qvtest::settleStartup();
        frmMain form;
        form.resize(800, 600);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The pool view has no object name. The window knows it only through setPoolImageView,
        // which is why this row can pass only by pointer.
        auto* pool = new ImageView(form.centralWidget());
        pool->setGeometry(0, 200, 600, 200);
        pool->show();
        form.poolFront().setPoolImageView(pool);
        QVERIFY(addPoolPicture(host, *pool));

        // Bars 0 and 2 get different pictures, whose colours the rows expect. Bar 1, the target,
        // holds two buttons, X and Y.
        fill(form.cc2IconBar[0]->model(), QStringLiteral("A"));
        form.cc2IconBar[2]->model().AddIcon(
            QStringLiteral("B"), QStringLiteral("B"), buttonTag(QStringLiteral("B"), QStringLiteral("#Icons\\b.bmp")));
        IconBarModel& to = form.cc2IconBar[1]->model();
        fill(to, QStringLiteral("XY"));

        QString text;
        if (drag == QLatin1String("POOL")) {
            text = poolDrag(QStringLiteral("zoom"), 1);
        } else {
            IconBarModel source;
            fill(source, QStringLiteral("A"));
            // mid(4) drops the "BAR " prefix, so "BAR 2" gives 2. The drag text carries that index
            // as its source.
            source.setBarIndex(drag.mid(4).toInt());
            text = dragOf(source, 1);
        }

        QImage shown;
        bool asked = false;
        // Takes the first picture of frmReplaceIconText and cancels, so the target bar is left
        // unchanged. Any other dialog is only cancelled.
        host.prompts.onModal = [&](QDialog& d) {
            asked = true;
            if (auto* t = qobject_cast<frmReplaceIconText*>(&d))
                shown = t->picNew[0]->picture();
            d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return 0;
        };
        to.setCurrentButton(1);
        // The drop must open a dialog whatever the source, so asked is checked before the picture.
        to.DropOnBar(1, text, true, 20, 4, false, false);
        QVERIFY(asked);
        if (!expected.isValid()) {
            QVERIFY(shown.isNull());
            return;
        }
        QVERIFY(!shown.isNull());
        // One pixel away from the edge is enough to tell the source's solid colour.
        QCOMPARE(shown.pixelColor(2, 2), expected);
    }
};

QTEST_MAIN(TestBarSourcePictures)
#include "tst_barsourcepictures.moc"
