/*
 * Sets up a shown test window in which a real frmMainButtonInfo controller drives a real
 * fraButtonInfo frame, with the fixture itself acting as the ButtonInfoWindow. The constructor
 * fixes the twips scale and the globals, writes the ini and picture files, builds the views and
 * forwards each view's Click to the controller. The destructor drops the controller before the
 * widgets, then resets the globals and the scale. Helpers add bar buttons and pool pictures whose
 * tags are shaped like the set reader's, click them and read tag fields back. Overrides count pool
 * saves and bar alignments for tests to check.
 */
#pragma once

// The Button Info panel over eight bare bars, a pool view and a holder view, in a program
// folder of its own with a host folder C:\CC2 holding one picture.

#include "buttonedit/ButtonInfoWindow.h"
#include "buttonedit/core/globals.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "platform/screen.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

namespace paneltest {

// A 16 by 15 picture of one colour, encoded as BMP bytes for writing picture files.
inline QByteArray bmp(QColor colour)
{
    QImage img(16, 15, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

// A bar button's tag as the set reader builds it.
inline QString barTag(const QString& key, const QString& bmp, const QString& tip, const QString& cmd, int pos)
{
    // CMD ends with a backtick before POS, not a semicolon. For example, ("ARC", "Arc", "Arc",
    // "AR;", 1) gives KEY:ARC;BMP:Arc;TIP:Arc;CMD:AR;`POS:1;BMPPATH:#Icons\a.bmp; and BMPPATH
    // names the same picture for every button.
    return QStringLiteral("KEY:") + key + QStringLiteral(";BMP:") + bmp + QStringLiteral(";TIP:") + tip
        + QStringLiteral(";CMD:") + cmd + QStringLiteral("`POS:") + QString::number(pos)
        + QStringLiteral(";BMPPATH:#Icons\\a.bmp;");
}

struct Panel final : ButtonInfoWindow {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<QWidget> root;
    QList<IconBar*> bars;
    ImageView* pool = nullptr;
    ImageView* holder = nullptr;
    fraButtonInfo* frame = nullptr;
    std::unique_ptr<frmMainButtonInfo> ctl;
    int poolSaves = 0;
    int aligns = 0;
    bool brief = false;
    bool isLoading = false;

    Panel()
    {
        // 15 twips per pixel on both axes; the destructor sets 0 and 0 again.
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        glMaxFileSize = 8200;
        // Pool 51 by default, the ALL pool in the tests' rows; tests that need another pool set
        // giCurPool themselves.
        giCurPool = 51;
        // The ini's [PICS] AppPics names ExePics, and a grey Missing.gif is written into that
        // folder.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bmp(Qt::gray));
        pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), bmp(Qt::red));
        root = std::make_unique<QWidget>();
        root->resize(900, 500);
        // All eight bars share one place on the root; each model is given its own index.
        for (int i = 0; i < 8; ++i) {
            auto* bar = new IconBar(root.get());
            bar->setObjectName(QStringLiteral("cc2IconBar(%1)").arg(i));
            bar->model().setBarIndex(i);
            bar->setGeometry(0, 400, 600, 40);
            bars << bar;
        }
        pool = new ImageView(root.get());
        pool->setObjectName(QStringLiteral("PoolImageView"));
        pool->setGeometry(0, 150, 500, 200);
        holder = new ImageView(root.get());
        holder->setObjectName(QStringLiteral("ImageViewHolder"));
        holder->setGeometry(520, 150, 200, 200);
        frame = new fraButtonInfo(root.get());
        frame->setGeometry(0, 0, 900, 90);
        // Built only after the frame and every view exist, since it is handed the window and the
        // frame.
        ctl = std::make_unique<frmMainButtonInfo>(*this, *frame);
        for (int i = 0; i < 8; ++i)
            QObject::connect(bars[i], &IconBar::Click, ctl.get(), [this, i] { ctl->cc2IconBar_Click(i); });
        QObject::connect(pool, &ImageView::Click, ctl.get(), [this] { ctl->PoolImageView_Click(); });
        QObject::connect(holder, &ImageView::Click, ctl.get(), [this] { ctl->ImageViewHolder_Click(); });
        root->show();
        root->activateWindow();
        // Waits for the window to become active so keyboard focus can be given; the result is not
        // checked here.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(root.get());
    }
    ~Panel()
    {
        // The controller goes first, while the widgets it refers to still exist.
        ctl.reset();
        root.reset();
        resetButtonInfoGlobals();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    // Out-of-range indexes give null, which frmSwapIconBars treats as "do nothing".
    IconBar* iconBar(int index) override { return index >= 0 && index < bars.size() ? bars[index] : nullptr; }
    ImageView* poolImageView() override { return pool; }
    ImageView* imageViewHolder() override { return holder; }
    // Counts the request instead of writing a pool file, and always reports success.
    bool saveCurrentPool() override
    {
        ++poolSaves;
        return true;
    }
    bool briefStripVisible() const override { return brief; }
    bool loading() const override { return isLoading; }
    void alignBars() override { ++aligns; }

    QLineEdit* box(const char* name) const { return frame->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return frame->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Appends a button to bar b; BMP "Separator" makes a separator.
    void addButton(int b, const QString& key, const QString& bmp, const QString& tip, const QString& cmd)
    {
        IconBar* bar = bars[b];
        // The position is the bar times 100 plus the count before adding, so the second button of
        // bar 1 gets 101.
        const int pos = b * 100 + bar->ButtonCount();
        // A separator's tag carries IDX, its 1-based place, and no TIP or CMD field.
        if (bmp == QLatin1String("Separator"))
            bar->AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"),
                QStringLiteral("KEY:Separator;BMP:Separator;IDX:%1;POS:%2;").arg(bar->ButtonCount() + 1).arg(pos));
        else
            bar->AddIcon(key, tip, barTag(key, bmp, tip, cmd, pos));
    }
    // The user clicks the button at place of bar b.
    void clickButton(int b, int place) { bars[b]->focusElement(place, false); }
    // place is 1-based and must exist, because element(place) is dereferenced.
    QString barField(int b, int place, const char* key) const
    {
        return ButtonTag(bars[b]->element(place)->tag).value(QString::fromLatin1(key));
    }

    // Appends a picture to a view with the given tag fields, and selects it (a click).
    void addPicture(ImageView* view, const QString& key, const QString& bmp, const QString& tip, const QString& cmd)
    {
        // bAddIcon always reads a.bmp; the BMP field is then rewritten so that the tag names bmp
        // whatever bAddIcon stored.
        view->ResizeControl();
        view->bAddIcon(QStringLiteral("#Icons\\a.bmp"), tip, cmd, key, bmp);
        // The newest picture is number ImageCount(), since pictures are counted from 1.
        ButtonTag tag(view->sGetImgTag(view->ImageCount()));
        tag.set(u"BMP", bmp);
        view->SetImgTag(tag.text(), view->ImageCount());
    }
    QString pictureField(ImageView* view, int n, const char* key) const
    {
        // n is the 1-based picture number.
        return ButtonTag(view->sGetImgTag(n)).value(QString::fromLatin1(key));
    }
};

}  // namespace paneltest
