#pragma once

// A pool window over a bare pool view, for the pool's drops and tools: the pool reader and
// writer work on it as on the main window, and what the drops ask of the window is
// recorded. The picture set-up is the image view tests'.

#include "setspools/PoolWindow.h"
#include "setspools/PoolsWindow.h"
#include "setspools/poolwriter.h"

#include "iconviews/tests/imageview_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMap>

#include <array>

class FakePoolWindow final : public PoolWindow, public PoolsWindow
{
public:
    FakePoolWindow()
    {
        view.setObjectName(QStringLiteral("PoolImageView"));
        ivtest::place(view, ivtest::widthFor(view, 4, true), 300);
        files[51] = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");
        files[52] = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
    }

    ImageView view;
    std::array<QString, 54> files;
    QMap<QString, QString> panels;
    QMap<QString, QImage> sourcePictures;  // "BAR 2 5" -> the picture of bar 2's button 5
    int quietSaves = 0;
    int poolSaves = 0;
    QList<bool> enabledStates;
    QList<bool> sortLabels;

    // PoolWindow
    ImageView& poolView() override { return view; }
    PoolsWindow& poolFiles() override { return *this; }
    QImage sourcePicture(const QString& src, const QString& bar, const QString& idx) override
    {
        return sourcePictures.value(src + QLatin1Char(' ') + bar + QLatin1Char(' ') + idx);
    }
    void setMainEnabled(bool enabled) override { enabledStates.append(enabled); }
    // The real quiet save: the pool file is written as the program writes it.
    void saveCurrentPool() override
    {
        ++quietSaves;
        modFrmMain::SaveCurrentPool(*this);
    }
    void savePool() override { ++poolSaves; }
    QWidget* questionOwner() override { return nullptr; }

    // PoolsWindow
    ImageView* poolImageView() override { return &view; }
    QString poolButtonFile(qint16 slot) const override { return files[std::size_t(slot)]; }
    void setPoolButtonFile(qint16 slot, const QString& file) override { files[std::size_t(slot)] = file; }
    void setPanelText(const QString& key, const QString& text) override { panels[key] = text; }
    QString sGetCustomIconPoolFile() override { return QStringLiteral("CANCEL"); }
    bool buttonInfoShowsBarButton() const override { return false; }
    void ClearButtonInfo() override { }
    void LoadSortLabels(bool bAscending) override { sortLabels.append(bAscending); }
    bool addPoolToPool() const override { return false; }
    bool showMissingIconsOnLoadPool() const override { return false; }
    void repaintAfterMessage() override { }
};

// Answers a question dialog by its controls: optQuestion(n) checked when given, then the
// named button pressed. The dialog's name is recorded.
inline std::function<int(QDialog&)> pressIn(QStringList* seen, const QString& button, int option = -1)
{
    return [=](QDialog& d) {
        if (seen)
            seen->append(d.objectName());
        if (option >= 0) {
            auto* opt = d.findChild<QAbstractButton*>(QStringLiteral("optQuestion(%1)").arg(option));
            if (opt)
                opt->click();
        }
        if (auto* b = d.findChild<QAbstractButton*>(button))
            b->click();
        return 0;
    };
}
