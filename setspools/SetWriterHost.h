#pragma once

#include "setspools/core/SetWriter.h"

#include <QString>

class AppStrip;

// What the set writer needs of the main window: the eight bars, and the set strip's notion
// of the current set (the file of the pressed set button, and making a written file the
// current set). The window implements it; tests give their own.
class SetWriterHost : public setwriter::SetBars
{
public:
    // The full path the current set's button stands for; empty when no set is shown.
    virtual QString currentSetFile() const = 0;
    // The written file becomes the current set of the slot: its button pressed, holding
    // the file, and the status panel "MnuFile" naming it.
    virtual void makeCurrentSet(int slot, const QString& file) = 0;
    // The main window's set strip, whose buttons the save-set dialog's strip copies; none
    // without a window.
    virtual const AppStrip* setStrip() const { return nullptr; }
};
