#pragma once

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace qvbench {

// The floor of a paint of the pool: a bare widget painting pictures and captions in the
// pool view's grid, with nothing of ours around it.
class PlainGrid : public QWidget
{
public:
    std::vector<QImage> pictures;
    QStringList captions;
    int columns = 1;
    int cellW = 118, pitch = 19, size = 18;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        for (size_t k = 0; k < pictures.size(); ++k) {
            const int x = int(k % size_t(columns)) * cellW;
            const int y = int(k / size_t(columns)) * pitch;
            p.drawImage(QRect(x + 1, y + 1, size - 2, size - 2), pictures[k]);
            p.drawRect(x, y, size - 1, size - 1);
            p.drawText(QRect(x + size + 3, y, cellW - size - 4, size), Qt::AlignLeft | Qt::AlignVCenter,
                captions.at(qsizetype(k)));
        }
    }
};

}  // namespace qvbench
