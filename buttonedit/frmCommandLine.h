#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Button Properties": a read-only snapshot of what the Button Info panel shows, taken when
// it opens. A fresh window each time, so nothing of an earlier item can linger.
class frmCommandLine : public QDialog
{
    Q_OBJECT
public:
    explicit frmCommandLine(QWidget* parent = nullptr);

    static QString designCaption() { return QStringLiteral("Button Properties"); }

    QLineEdit* txtPosition = nullptr;
    QLineEdit* txtIcon = nullptr;
    QLineEdit* txtTooltip = nullptr;
    QLineEdit* txtCommand = nullptr;
    QLineEdit* txtLeftClick = nullptr;
    QLineEdit* txtRightClick = nullptr;
    QLineEdit* txtIconPath = nullptr;
    QLineEdit* txtLine = nullptr;
    QLineEdit* txtKey = nullptr;
    QLineEdit* txtIdx = nullptr;
    QPlainTextEdit* txtTag = nullptr;
    // The item's picture, sized to it; hidden when there is none to show.
    QLabel* picMissing = nullptr;
    // The mark of a picture from the host's own library, level with picMissing.
    QLabel* picInternal = nullptr;
    QPushButton* cmdClose = nullptr;

    // Shows the picture in picMissing (a null one empties it).
    void setPicture(const QImage& picture);

private:
    void Form_Load();
};
