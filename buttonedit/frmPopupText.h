#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The one-line editing strip, as wide as the screen's free part, over the main window:
// commands are long single lines that the main window's boxes cannot show whole.
// It only edits; the caller reads the text and how it was closed, and writes back.
class frmPopupText : public QDialog
{
    Q_OBJECT
public:
    explicit frmPopupText(QWidget* parent = nullptr);

    QLineEdit* txtPopup = nullptr;
    QPushButton* cmdClose = nullptr;

    // How the strip was closed: "27" Esc (cancel), "13" Enter, "0" the Close button; empty
    // while it is open and when the window manager closed it.
    QString tag;

    // Whether the text is to be written back: closed by Enter or Close, not Esc and not by
    // the window manager (the strip has no close box; closing it otherwise is a cancel).
    bool bAccepted() const { return !tag.isEmpty() && tag != QLatin1String("27"); }

    // The strip's top edge in twips from the screen's top; its left edge and width stay
    // those of the load.
    void setTopTwips(double top);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void cmdClose_Click();
    // True when the key closed the strip.
    bool Form_KeyDown(int keyCode);
    void closeWith(const char* result);
    void placeControls();
    // Across the screen's free width at m_topTwips, the frame's borders within that width.
    void placeAcross();

    double m_topTwips = 0;
};
