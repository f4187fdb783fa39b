#include "ui/startup/program_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

#include "art/program_icon_sizes.h"

namespace ui {
namespace {

// QIcon::addFile reads every file at once to learn its size; the sizes are
// known here, so a picture waits until it is drawn.
class ProgramIconEngine : public QIconEngine {
public:
    // A window icon has no disabled look: every mode gets the picture.
    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        // The smallest size at least as large, so that Qt at most shrinks it.
        const int wanted = std::max(size.width(), size.height());
        std::size_t n = 0;
        while (n + 1 < art::programIconSizes.size() && art::programIconSizes[n] < wanted)
            ++n;
        QPixmap& picture = pictures_[n];
        if (picture.isNull()) {
            QImageReader reader(QStringLiteral(":/icon/") + art::programIconName(art::programIconSizes[n]), "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        const int side = std::min({size.width(), size.height(), art::programIconSizes.back()});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (const int size : art::programIconSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("program-icon"); }

private:
    std::array<QPixmap, art::programIconSizes.size()> pictures_;
};

}  // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

}  // namespace ui
