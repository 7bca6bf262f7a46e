#pragma once

#include "setspools/core/SetWriter.h"

#include <QString>

class AppStrip;

// What the set writer and the save dialog need of the main window: the eight bars, and the
// set strip's notion of the current set (the file of a set button, and making a written
// file the current set). The window implements it; tests give their own.
class SetWriterHost : public setwriter::SetBars
{
public:
    // The file the set in the bars was read from or last written to (its button may name
    // another since); empty when no set is shown.
    virtual QString currentSetFile() const = 0;
    // The full path the set button of the slot stands for (52: the custom set's file).
    virtual QString setButtonFile(int slot) const = 0;
    // The written file becomes the current set of the slot: its button pressed, holding
    // the file, and the status panel "MnuFile" naming it.
    virtual void makeCurrentSet(int slot, const QString& file) = 0;
    // Every bar unchanged: what the window shows is saved.
    virtual void unsetChanged() = 0;
    // The main window's set strip, whose buttons the save-set dialog's strip copies; none
    // without a window.
    virtual const AppStrip* setStrip() const { return nullptr; }
};
