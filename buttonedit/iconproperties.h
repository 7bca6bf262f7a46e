#pragma once

#include "buttonedit/core/iconfields.h"

#include <QString>

class QWidget;
class frmCommandLine;

// The full properties view of the item the Button Info panel shows.
namespace iconprops {

// Fills a fresh properties window from the panel's boxes and shows it modally (through the
// prompt seam); the window is gone when this returns.
void ShowIconProperties(const IconPanelFields& fields, QWidget* parent);
// Loads the picture file sPath ("#" or "$" for the host folder; a bare .bmp name lies in
// the host folder) into picMissing; a failure only goes to the log.
bool bLoadFromFileToFrmCommandLine(frmCommandLine& form, const QString& sPath);

}  // namespace iconprops
