#pragma once

#include <QMainWindow>

// The main window. For now it only stands up, titled with the program's name and version.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};
