// Draws the troop-type pictures shown on the editor's troop buttons.
//
//   draw-troop-pictures <out-folder>          writes <out-folder>/list<L>/<n>.png,
//                                             the strips <out-folder>/list<L>.bgra
//                                             and <out-folder>/list<L>@<s>x.bgra
//   draw-troop-pictures --sheet <sheet.png>   writes a contact sheet for review
//
// Every picture is 24 x 24 units with a transparent background, drawn at each
// scale of troopPictureScales from the same drawing (24 s pixels a side), so
// that a screen at 150 % or 200 % shows pictures as sharp as its text. The
// strip of a list holds all its pictures side by side, picture n at
// x = 24 s n; the editor reads one strip per list and scale instead of one file
// per picture, which starts it sooner. Every picture at 1x is also written on
// its own, for people to look at. Each figure stands on
// a small oval stand whose colour tells its group, and the whole silhouette gets
// a dark outline so it reads on both the plain and the checked button colour.
// The figures themselves are drawn in figures_*.cpp from the parts in
// people.cpp, arms.cpp and animals.cpp.

#include "artist.h"
#include "assets/troop_pictures.h"
#include "figures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using namespace troop_art;

struct Group {
    Palette palette;
    std::vector<Draw> figures;  // picture n is figures[n - 1]; picture 0 stays blank
};

std::vector<Group> groups()
{
    return {
        {{QColor(20, 30, 56), QColor(60, 110, 190), QColor(70, 120, 200)}, footSoldiers()},
        {{QColor(56, 20, 18), QColor(196, 64, 48), QColor(190, 70, 54)}, ridersFliersAndSea()},
        {{QColor(40, 20, 60), QColor(140, 80, 200), QColor(130, 80, 180)}, priestsAndCasters()},
        {{QColor(40, 30, 16), QColor(110, 160, 60), QColor(120, 90, 50)}, beasts()},
        {{QColor(16, 16, 20), QColor(70, 70, 84), QColor(90, 90, 100)}, monsters()},
    };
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
// everything drawn.
QImage outlined(const QImage& art, const QColor& colour, qreal scale)
{
    QImage out(art.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const int reach = static_cast<int>(std::ceil(scale));
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            int alpha = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= art.width() || ny >= art.height())
                        continue;
                    const qreal weight = outlineWeight(std::hypot(qreal(dx), qreal(dy)), scale);
                    // The tiny term keeps a whole-number product whole (255 * 2/3 is 170).
                    alpha = std::max(alpha, static_cast<int>(qAlpha(art.pixel(nx, ny)) * weight + 1e-9));
                }
            }
            QColor c = colour;
            c.setAlpha(alpha);
            out.setPixelColor(x, y, c);
        }
    }
    QPainter p(&out);
    p.drawImage(0, 0, art);
    return out;
}

QImage blank(qreal scale)
{
    QImage image(assets::troopPicturePixels(scale), assets::troopPicturePixels(scale), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage picture(const Group& g, const Draw& draw, qreal scale)
{
    QImage art(assets::troopPicturePixels(scale), assets::troopPicturePixels(scale),
               QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        const Artist a(p, g.palette);
        stand(a);
        draw(a);
    }
    return outlined(art, g.palette.outline, scale).convertToFormat(QImage::Format_ARGB32);
}

// All pictures of a group, blank first.
std::vector<QImage> pictures(const Group& g, qreal scale = 1.0)
{
    std::vector<QImage> list{blank(scale)};
    for (const Draw& d : g.figures)
        list.push_back(picture(g, d, scale));
    return list;
}

// The pictures of a list in one row.
QImage strip(const std::vector<QImage>& list)
{
    const int side = list.front().width();
    QImage row(side * static_cast<int>(list.size()), side, QImage::Format_ARGB32);
    row.fill(Qt::transparent);
    QPainter p(&row);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t n = 0; n < list.size(); ++n)
        p.drawImage(side * static_cast<int>(n), 0, list[n]);
    return row;
}

// A strip as the window reads it (assets/troop_pictures.h): raw premultiplied
// B, G, R, A bytes, row after row.
bool writeStrip(const QImage& strip, const QString& name)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the strips hold little-endian ARGB32 pixels");
    const QImage pixels = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int y = 0; y < pixels.height(); ++y)
        if (file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4) !=
            pixels.width() * 4)
            return false;
    return file.flush();
}

int writeFolder(const QString& folder)
{
    const std::vector<Group> all = groups();
    for (std::size_t l = 0; l < all.size(); ++l) {
        const QString dir = QStringLiteral("%1/list%2").arg(folder).arg(l + 1);
        if (!QDir().mkpath(dir))
            return 1;
        const std::vector<QImage> list = pictures(all[l]);
        for (std::size_t n = 0; n < list.size(); ++n)
            if (!list[n].save(QStringLiteral("%1/%2.png").arg(dir).arg(n)))
                return 1;
        for (const double scale : assets::troopPictureScales) {
            const QString name = folder + QLatin1Char('/') + assets::troopStripName(static_cast<int>(l) + 1, scale);
            if (!writeStrip(strip(scale == 1.0 ? list : pictures(all[l], scale)), name))
                return 1;
        }
    }
    return 0;
}

// Every picture at 4x and at 1x on the plain and the checked button colours.
int writeSheet(const QString& file)
{
    constexpr int perRow = 11, cellW = 104, cellH = 136;
    const std::vector<Group> all = groups();
    int rows = 0;
    const auto rowsFor = [](std::size_t pictureCount) {
        return static_cast<int>((pictureCount + perRow - 1) / perRow);
    };
    for (const Group& g : all)
        rows += rowsFor(g.figures.size() + 1);  // + the blank picture 0
    QImage sheet(perRow * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    int row = 0;
    for (std::size_t l = 0; l < all.size(); ++l) {
        const std::vector<QImage> list = pictures(all[l]);
        for (std::size_t n = 0; n < list.size(); ++n) {
            const int col = static_cast<int>(n) % perRow;
            const int x = col * cellW + 4;
            const int y = (row + static_cast<int>(n) / perRow) * cellH + 4;
            p.fillRect(x, y, 96, 96, QColor(212, 212, 212));
            p.drawImage(QRect(x, y, 96, 96), list[n]);
            p.fillRect(x, y + 100, 28, 28, QColor(212, 212, 212));
            p.drawImage(x + 2, y + 102, list[n]);
            p.fillRect(x + 32, y + 100, 28, 28, QColor(90, 150, 220));
            p.drawImage(x + 34, y + 102, list[n]);
            p.setPen(Qt::black);
            p.drawText(QRect(x + 62, y + 100, 36, 28), Qt::AlignCenter, QStringLiteral("%1/%2").arg(l + 1).arg(n));
        }
        row += rowsFor(list.size());
    }
    p.end();
    return sheet.save(file) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--sheet"))
        return writeSheet(args[2]);
    if (args.size() == 2)
        return writeFolder(args[1]);
    QTextStream(stderr) << "usage: draw-troop-pictures <out-folder> | --sheet <sheet.png>\n";
    return 2;
}
