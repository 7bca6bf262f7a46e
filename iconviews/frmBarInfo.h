#pragma once

#include <QDialog>

#include <array>

class IconBarModel;
class QLabel;

// How many buttons (separators included) each of the eight icon bars holds, and their
// total. Modal; closes on Esc, F11 or any click on it.
class frmBarInfo : public QDialog
{
    Q_OBJECT
public:
    // The main window's bars cc2IconBar(0) to (7); a missing bar counts 0.
    explicit frmBarInfo(const std::array<const IconBarModel*, 8>& bars, QWidget* parent = nullptr);

    QWidget* picBarInfo = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* labBarNum[9] = {};
    QLabel* labNumButtons[9] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load(const std::array<const IconBarModel*, 8>& bars);
    bool Form_KeyDown(int KeyCode, int Shift);
    void Form_Click();
};
