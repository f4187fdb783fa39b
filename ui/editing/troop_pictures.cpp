#include "ui/editing/troop_pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QResource>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <array>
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

    // The scale of the strips that best serves a picture `pixels` wide: one
    // drawn at exactly that size, made when first asked for (a button of a
    // zoomed window, 36 pixels at 150 %), so that the picture is drawn for
    // its size and not stretched; past the finest scale, the finest.
    double scaleFor(int pixels)
    {
        const double wanted = troopPictureScaleFor(static_cast<double>(pixels) / art::troopPictureSize);
        const auto at = std::lower_bound(scales_.begin(), scales_.end(), wanted);
        if (at != scales_.end() && *at == wanted)
            return wanted;
        if (art::troopPicturePixels(wanted) != pixels)
            return at == scales_.end() ? scales_.back() : *at;
        strips_.insert(strips_.begin() + (at - scales_.begin()), Strip{});
        scales_.insert(at, wanted);
        return wanted;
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
            pieces[slot] = pieceOf(grey ? strip.grey : strip.image, index, scale);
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

    // Picture `index` of `strip` as a pixmap that shows the strip's own
    // pixels: no copy of them, since the strip lives as long as its pieces.
    // (QImage's read-only form would copy on setting a scale, so a strip the
    // program drew or greyed is wrapped as writable; the compiled-in 1x
    // strip needs no scale set.)
    static QPixmap pieceOf(const QImage& strip, int index, double scale)
    {
        const int side = art::troopPicturePixels(scale);
        if (strip.depth() != 32 || strip.width() < side * (index + 1) || strip.height() < side)
            return {};
        const qsizetype offset = qsizetype{4} * side * index;
        QImage picture = scale == 1.0
            ? QImage(strip.constBits() + offset, side, side, strip.bytesPerLine(), strip.format())
            : QImage(const_cast<uchar*>(strip.constBits()) + offset, side, side, strip.bytesPerLine(), strip.format());
        picture.setDevicePixelRatio(scale);
        return QPixmap::fromImage(std::move(picture), Qt::NoFormatConversion);
    }

    // The greyed look of disabled buttons, made once per strip rather than
    // once per button, as Qt's common style greys an icon: each pixel's grey
    // picks a colour from a scale running from black through the palette's
    // disabled window colour to white, shifted by that colour's brightness.
    // One pass over the premultiplied pixels, where Qt's own takes the strip
    // through two whole-strip format changes first.
    static QImage greyed(const QImage& strip)
    {
        const QColor ground = QApplication::palette().color(QPalette::Disabled, QPalette::Window);
        const int red = ground.red();
        const int green = ground.green();
        const int blue = ground.blue();
        std::array<QRgb, 256> scale{};
        for (int i = 0; i < 128; ++i) {
            scale[static_cast<std::size_t>(i)] =
                qRgb((red * (i << 1)) >> 8, (green * (i << 1)) >> 8, (blue * (i << 1)) >> 8);
            scale[static_cast<std::size_t>(i + 128)] =
                qRgb(std::min(red + (i << 1), 255), std::min(green + (i << 1), 255), std::min(blue + (i << 1), 255));
        }
        int intensity = (77 * red + 150 * green + 28 * blue) / 255;
        constexpr int strong = 191;
        if ((red - strong > green && red - strong > blue) || (green - strong > red && green - strong > blue) ||
            (blue - strong > red && blue - strong > green))
            intensity = std::min(255, intensity + 91);
        else if (intensity <= 128)
            intensity -= 51;
        const int shift = 130 - intensity / 3;

        QImage grey(strip.size(), QImage::Format_ARGB32_Premultiplied);
        const QImage source = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int width = source.width();
        for (int y = 0; y < source.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int alpha = qAlpha(from[x]);
                // Nearly every pixel is clear or solid; only an edge's are between.
                if (alpha == 0)
                    to[x] = 0;
                else if (alpha == 255)
                    to[x] = scale[static_cast<std::size_t>(qGray(from[x]) / 3 + shift)];
                else {
                    const QRgb shade = scale[static_cast<std::size_t>(qGray(qUnpremultiply(from[x])) / 3 + shift)];
                    to[x] = qPremultiply(qRgba(qRed(shade), qGreen(shade), qBlue(shade), alpha));
                }
            }
        }
        return grey;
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
