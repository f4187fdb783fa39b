#include "ui/editing/troop_pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QResource>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/troop_drawing.h"
#include "art/troop_strips.h"
#include "save/game_tables.h"

namespace ui {
namespace {

// The strips of one list, read or drawn the first time a picture at their
// scale is asked for: a screen at 1x never draws the finer ones, and the
// greyed look is made only once a disabled button is drawn.
class TroopStrips {
public:
    TroopStrips(int list, std::vector<double> scales)
        : list_(list)
        , scales_(std::move(scales))
        , strips_(scales_.size())
    {
    }

    // The scale of the strips that best serves a picture `pixels` wide: the
    // smallest at least as fine, so that Qt at most shrinks it.
    double scaleFor(int pixels) const
    {
        for (const double scale : scales_)
            if (art::troopPicturePixels(scale) >= pixels)
                return scale;
        return scales_.back();
    }

    const std::vector<double>& scales() const { return scales_; }

    QPixmap piece(int index, double scale, QIcon::Mode mode)
    {
        Strip& strip = stripAt(scale);
        const bool grey = mode == QIcon::Disabled;
        std::vector<QPixmap>& pieces = grey ? strip.greyPieces : strip.pieces;
        const auto slot = static_cast<std::size_t>(index);
        if (slot >= pieces.size())
            pieces.resize(slot + 1);
        if (pieces[slot].isNull()) {
            if (grey && strip.grey.isNull())
                strip.grey = greyed(strip.image);
            const int side = art::troopPicturePixels(scale);
            pieces[slot] = QPixmap::fromImage((grey ? strip.grey : strip.image).copy(side * index, 0, side, side));
            pieces[slot].setDevicePixelRatio(scale);
        }
        return pieces[slot];
    }

private:
    struct Strip {
        QImage image;
        QImage grey;
        std::vector<QPixmap> pieces;
        std::vector<QPixmap> greyPieces;
        bool read = false;
    };

    Strip& stripAt(double scale)
    {
        const auto at = std::find(scales_.begin(), scales_.end(), scale);
        Strip& strip = strips_[static_cast<std::size_t>(at - scales_.begin())];
        if (!strip.read) {
            strip.read = true;
            strip.image = troopStrip(list_, scale);
        }
        return strip;
    }

    // The greyed look of disabled buttons, made once per strip rather than
    // once per button, the same way Qt greys an icon.
    static QImage greyed(const QImage& strip)
    {
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()
            ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(strip), &option)
            .toImage();
    }

    int list_;
    std::vector<double> scales_;
    std::vector<Strip> strips_;
};

// One picture of a list: its pixmaps come from the list's strips when a
// button first draws it.
class TroopPictureEngine : public QIconEngine {
public:
    TroopPictureEngine(std::shared_ptr<TroopStrips> strips, int index)
        : strips_(std::move(strips))
        , index_(index)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        const bool grey = mode == QIcon::Disabled;
        return strips_->piece(index_, strips_->scaleFor(std::max(size.width(), size.height())),
                              grey ? QIcon::Disabled : QIcon::Normal);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        const int side = std::min({size.width(), size.height(), art::troopPicturePixels(strips_->scales().back())});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (const double scale : strips_->scales())
            sizes.append(QSize(art::troopPicturePixels(scale), art::troopPicturePixels(scale)));
        return sizes;
    }

    QIconEngine* clone() const override { return new TroopPictureEngine(strips_, index_); }
    QString key() const override { return QStringLiteral("troop-picture"); }

private:
    std::shared_ptr<TroopStrips> strips_;
    int index_;
};

}  // namespace

QImage troopStrip(int list, double scale)
{
    if (scale != 1.0)
        return troop_art::drawTroopStrip(list, scale);
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the strips hold little-endian ARGB32 pixels");
    const QResource resource(QStringLiteral(":/troops/") + art::troopStripName(list));
    const int side = art::troopPictureSize;
    const int width = side * save::troopPictureListSizes[static_cast<std::size_t>(list - 1)];
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.size() != qint64{4} * width * side)
        return {};
    // The program's own bytes, painted from where they lie (QImage wants
    // them on a 4-byte boundary, which rcc's 4-byte sizes keep).
    const QImage image(resource.data(), width, side, width * 4, QImage::Format_ARGB32_Premultiplied);
    return reinterpret_cast<quintptr>(resource.data()) % 4 == 0 ? image : image.copy();
}

double troopPictureScaleFor(double devicePixelRatio)
{
    const long side = std::lround(art::troopPictureSize * std::clamp(devicePixelRatio, 1.0, maxTroopPictureScale));
    return static_cast<double>(side) / art::troopPictureSize;
}

std::vector<double> troopPictureScalesForScreens()
{
    std::vector<double> scales{1.0};
    for (const QScreen* screen : QGuiApplication::screens())
        scales.push_back(troopPictureScaleFor(screen->devicePixelRatio()));
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    return scales;
}

std::vector<QIcon> troopPictureIcons(int list, const std::vector<double>& scales)
{
    const auto strips = std::make_shared<TroopStrips>(list, scales);
    const int count = save::troopPictureListSizes[static_cast<std::size_t>(list - 1)];
    std::vector<QIcon> icons;
    icons.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        icons.emplace_back(new TroopPictureEngine(strips, n));
    return icons;
}

}  // namespace ui
