/*
 * Gives boxes the locked look by turning only the palette's Base colour grey; lockedLineEdit also
 * creates a new read-only line edit with that look.
 */
#include "buttonedit/lockedbox.h"

#include <QLineEdit>

namespace buttonedit {

void lockBox(QWidget* box)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QColor(224, 224, 224));
    box->setPalette(pal);
}

QLineEdit* lockedLineEdit(QWidget* parent, const char* objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setReadOnly(true);
    lockBox(box);
    return box;
}

}  // namespace buttonedit
