#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The pieces the small picture dialogs are made of, placed in twips as their forms give
// them: picture boxes that size themselves to their picture, static texts on the button
// face, locked boxes for the caller's texts, and buttons (which button, if any, Return
// presses is the dialog's to say: services::setDefaultButton).
namespace dialogparts {

inline const QColor kDarkRed(128, 0, 0);

// A borderless picture box; with autoSize it takes the size of its picture (an empty
// picture keeps the box's size).
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, bool autoSize = true);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_autoSize = true;
};

// The fixed tool window of the dialogs: no minimise or maximise box, not in the task bar,
// client area of that size in twips, form font Arial 9.75.
void makeToolWindow(QWidget& form, const char* objectName, const QString& caption, double widthTwips,
    double heightTwips, bool sizable = false);

QLabel* staticText(QWidget* parent, const QString& objectName, const QString& text, Qt::Alignment align, double points,
    const QColor& colour = QColor());
QLineEdit* lockedBox(QWidget* parent, const char* objectName);
QPushButton* button(QWidget* parent, const char* objectName, const QString& caption);
QRadioButton* option(QWidget* parent, const QString& objectName, const QString& caption, double points);
PictureBox* pictureBox(QWidget* parent, const QString& objectName, bool autoSize = true);

// An Arial font of that size.
QFont arial(double points);
// Makes the label's font smaller where a wider substitute of its face would not fit the
// text into the label.
void fitText(QLabel* label);

}  // namespace dialogparts
