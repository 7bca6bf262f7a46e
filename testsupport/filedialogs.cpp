#include "testsupport/filedialogs.h"

#include "testsupport/qvtest.h"
#include "testsupport/windowmanager.h"

#include "services/modPrompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace qvtest {
namespace {

// Marks a dialog already acted on: the next one may be built where the last one stood.
constexpr char kSeen[] = "qvtestFileDialogSeen";

}  // namespace

QString onDriveC(const ProgramFolder& pf, QString text, bool windowsForm)
{
    QString drive = pf.driveC();
    if (windowsForm)
        drive.replace(u'/', u'\\');
    return text.replace(QStringLiteral("{C}"), drive);
}

RealFileDialogs::RealFileDialogs(QStringList names)
    : m_names(std::move(names)), m_nativeDialogs(!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    modPrompt::setFileDialogHandler({});
    m_user = std::make_unique<QTimer>();
    m_user->setInterval(10);
    QObject::connect(m_user.get(), &QTimer::timeout, [this] { act(); });
    m_user->start();
}

RealFileDialogs::~RealFileDialogs()
{
    m_user->stop();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !m_nativeDialogs);
}

void RealFileDialogs::act()
{
    QWidget* modal = QApplication::activeModalWidget();
    auto* dlg = qobject_cast<QFileDialog*>(modal);
    auto* box = qobject_cast<QMessageBox*>(modal);
    if ((!dlg && !box) || !modal->isVisible() || modal->property(kSeen).toBool()) {
        m_waited = 0;
        return;
    }
    // A user acts on the window that holds the keyboard.
    if (QGuiApplication::focusWindow() != modal->windowHandle()) {
        if (++m_waited * m_user->interval() >= kWindowManagerWaitMs) {
            m_waited = 0;
            ++withoutKeyboard;
            static_cast<QDialog*>(modal)->done(-1);
        }
        return;
    }
    m_waited = 0;
    // A box the dialog opens on Return is answered from inside that key's handling.
    modal->setProperty(kSeen, true);
    if (box) {
        boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        pressAndReleaseApart(Qt::Key_Return, Qt::NoModifier, box->windowHandle());
        return;
    }
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    shown.append({dlg->directory().absolutePath(), edit ? edit->text() : QString(),
        dlg->acceptMode() == QFileDialog::AcceptSave});
    const QString name = m_names.isEmpty() ? QString() : m_names.takeFirst();
    if (name.isNull() || !edit) {
        dlg->reject();
    } else {
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(name);
        pressAndReleaseApart(Qt::Key_Return, Qt::NoModifier, dlg->windowHandle());
        // Kept open (the dialog refused the name itself): it is met again as a new one.
        if (dlg->isVisible())
            dlg->setProperty(kSeen, false);
    }
}

}  // namespace qvtest
