#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace qvtest {

class ProgramFolder;

// A test's path with "{C}" standing for drive C's native folder: the native path a user types
// into a dialog or, in Windows form, the same path as the program names it ("\" for "/").
QString onDriveC(const ProgramFolder& pf, QString text, bool windowsForm = false);

// While it lives, the program's file dialogs are the real ones (Qt's own widget dialog, as on
// a desktop without a native dialog), in place of those a test's Prompts answers, and a user
// sits in front of them: each dialog, once it holds the keyboard, is recorded, then given the
// next of the names: the name goes into its name box, as when pasted, and Return is pressed,
// the press and the release apart. A null name, or none left, cancels the dialog. A message
// box shown for real meanwhile (one the dialog opens itself, or the program's own without a
// Prompts) is recorded and answered with Return once it holds the keyboard; a dialog still
// open after that is met again as a new one. A dialog or box that never gets the keyboard is
// ended after the window manager's wait and counted. The answered file dialogs do not come
// back while the test's Prompts lives.
class RealFileDialogs
{
public:
    explicit RealFileDialogs(QStringList names = {});
    ~RealFileDialogs();
    RealFileDialogs(const RealFileDialogs&) = delete;
    RealFileDialogs& operator=(const RealFileDialogs&) = delete;

    struct Shown {
        QString folder;  // the native folder the dialog shows
        QString name;  // what its name box holds
        bool save = false;
    };
    QList<Shown> shown;
    QStringList boxes;  // "title: text" of each real box
    int withoutKeyboard = 0;

private:
    QStringList m_names;
    bool m_nativeDialogs = false;
    int m_waited = 0;
    std::unique_ptr<QTimer> m_user;
    void act();
};

}  // namespace qvtest
