#include "art/troop_drawing.h"

#include "art/artist.h"
#include "art/troop_strips.h"
#include "art/figures.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace troop_art {
namespace {

struct Group {
    Palette palette;
    std::vector<Draw> figures;  // picture n is figures[n - 1]; picture 0 stays blank
};

Group group(int list)
{
    switch (list) {
    case 1:
        return {{QColor(20, 30, 56), QColor(60, 110, 190), QColor(70, 120, 200)}, footSoldiers()};
    case 2:
        return {{QColor(56, 20, 18), QColor(196, 64, 48), QColor(190, 70, 54)}, ridersFliersAndSea()};
    case 3:
        return {{QColor(40, 20, 60), QColor(140, 80, 200), QColor(130, 80, 180)}, priestsAndCasters()};
    case 4:
        return {{QColor(40, 30, 16), QColor(110, 160, 60), QColor(120, 90, 50)}, beasts()};
    default:
        return {{QColor(16, 16, 20), QColor(70, 70, 84), QColor(90, 90, 100)}, monsters()};
    }
}

// The oval the figure stands on, in the group's colour.
void stand(const Artist& a)
{
    a.disc({12.0, 21.2}, 8.6, 2.0, a.pal.stand, 0.8);
    a.line({{6.0, 20.2}, {18.0, 20.2}}, 0.6, a.pal.stand.lighter(140));
}

// How much a neighbour at `distance` pixels lends the outline `width` pixels
// wide: fully within the width, fading over the next pixel or so, so that at
// 1x a diagonal neighbour lends two thirds.
qreal outlineWeight(qreal distance, qreal width)
{
    constexpr qreal fade = 1.0 / (3.0 * (1.41421356237 - 1.0));
    return std::clamp(1.0 - (distance - width) * fade, 0.0, 1.0);
}

// Puts an outline of the given colour, one unit wide (`scale` pixels), around
// everything drawn: each pixel takes the strongest alpha a neighbour lends it.
QImage outlined(const QImage& art, const QColor& colour, qreal scale)
{
    const int width = art.width();
    const int height = art.height();
    const int reach = static_cast<int>(std::ceil(scale));
    // What a neighbour at each offset lends, by its alpha: a table per
    // offset, so that the pass below only looks values up.
    struct Offset {
        int dx;
        int dy;
        std::array<quint8, 256> lent;
    };
    std::vector<Offset> offsets;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const qreal weight = outlineWeight(std::hypot(qreal(dx), qreal(dy)), scale);
            if (weight <= 0)
                continue;
            Offset offset{dx, dy, {}};
            for (int alpha = 0; alpha < 256; ++alpha)
                // The tiny term keeps a whole-number product whole (255 * 2/3 is 170).
                offset.lent[static_cast<std::size_t>(alpha)] = static_cast<quint8>(alpha * weight + 1e-9);
            offsets.push_back(offset);
        }
    }
    // Each drawn pixel lends to its neighbours; most of a picture is empty.
    std::vector<quint8> alphas(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto alpha = static_cast<std::size_t>(qAlpha(line[x]));
            if (alpha == 0)
                continue;
            for (const Offset& o : offsets) {
                const int nx = x + o.dx;
                const int ny = y + o.dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                quint8& to = alphas[static_cast<std::size_t>(ny * width + nx)];
                to = std::max(to, o.lent[alpha]);
            }
        }
    }
    // The outline colour at each alpha, premultiplied as QImage stores a QColor.
    std::array<QRgb, 256> shades{};
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (int alpha = 0; alpha < 256; ++alpha) {
        QColor c = colour;
        c.setAlpha(alpha);
        one.setPixelColor(0, 0, c);
        shades[static_cast<std::size_t>(alpha)] = one.pixel(0, 0);
    }
    QImage out(art.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = shades[alphas[static_cast<std::size_t>(y * width + x)]];
    }
    QPainter p(&out);
    p.drawImage(0, 0, art);
    return out;
}

QImage blank(qreal scale)
{
    const int side = art::troopPicturePixels(scale);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage picture(const Group& g, const Draw& draw, qreal scale)
{
    QImage art = blank(scale);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        const Artist a(p, g.palette);
        stand(a);
        draw(a);
    }
    return outlined(art, g.palette.outline, scale);
}

}  // namespace

std::vector<QImage> drawTroopPictures(int list, double scale)
{
    const Group g = group(list);
    std::vector<QImage> pictures{blank(scale)};
    for (const Draw& d : g.figures)
        pictures.push_back(picture(g, d, scale));
    return pictures;
}

QImage stripOf(const std::vector<QImage>& pictures)
{
    const int side = pictures.front().height();
    QImage strip(side * static_cast<int>(pictures.size()), side, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t n = 0; n < pictures.size(); ++n)
        p.drawImage(side * static_cast<int>(n), 0, pictures[n]);
    return strip;
}

QImage drawTroopStrip(int list, double scale)
{
    return stripOf(drawTroopPictures(list, scale));
}

}  // namespace troop_art
