#pragma once

#include <QList>
#include <QObject>

class AppStrip;
class QGroupBox;
class QWidget;

// The application strip of a set dialog (the save-set dialog, the base menu chooser) in
// its frame "fraSelectToolbarSet": the applications' buttons copied from a source strip,
// the fixed buttons at the right (slot 52 first, then the others given), both arrow boxes
// always shown. It is built once when the dialog loads and never laid out again.
class DialogStrip : public QObject
{
    Q_OBJECT
public:
    // fixed: the fixed buttons left to right, each with its tooltip (slot 52 is the right
    // anchor of the strip).
    struct Fixed {
        int slot;
        QString tip;
    };
    DialogStrip(QWidget* dialog, const QString& formName, const QString& title, const QList<Fixed>& fixed);

    QGroupBox* fraSelectToolbarSet;
    AppStrip* strip;

    // Slots 0 to giNumApps - 1 copied from source (none without one), then the layout.
    void SetupValidApps(const AppStrip* source);
    void SetupAppSets();
    void NextSetClick(int Index);
    // Presses element Index, releases every other one, and stores the choice.
    void UnClickAllOptSet(int Index, int& choice);

private:
    int m_customLeft = 0;
};
