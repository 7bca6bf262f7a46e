#pragma once

#include "services/frmMessage.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QApplication>

// What the window tests share: a program folder, answered prompts and a recorded shell on
// a 1024 x 768 screen, and the message windows that are open.
struct DialogFixture {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;

    DialogFixture() { plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)); }
};

inline QList<frmMessage*> messageWindows()
{
    QList<frmMessage*> out;
    const QList<QWidget*> all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (auto* m = qobject_cast<frmMessage*>(w); m && m->isVisible())
            out.append(m);
    return out;
}

inline void closeMessageWindows()
{
    for (frmMessage* m : messageWindows())
        delete m;
}
