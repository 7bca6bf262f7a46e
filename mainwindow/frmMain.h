#pragma once

#include <QMainWindow>

class QCloseEvent;

// The main window. For now it stands up titled with the program's name and version, in
// its remembered placement, ends the first run, and ends the program when it is closed.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool Form_QueryUnload();
};
