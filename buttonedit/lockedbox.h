#pragma once

class QLineEdit;
class QWidget;

// The read-only boxes of the properties views: locked, on the locked grey RGB(224, 224, 224).
namespace buttonedit {

void lockBox(QWidget* box);
QLineEdit* lockedLineEdit(QWidget* parent, const char* objectName);

}  // namespace buttonedit
