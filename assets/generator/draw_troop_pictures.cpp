// Draws the troop-type pictures shown on the editor's troop buttons.
//
//   draw-troop-pictures <out-folder>          writes <out-folder>/list<L>/<n>.png
//                                             and the strips <out-folder>/list<L>.png
//   draw-troop-pictures --sheet <sheet.png>   writes a contact sheet for review
//
// Every picture is 24 x 24 with a transparent background. The strip of a list
// holds all its pictures side by side, picture n at x = 24 n; the editor reads
// one strip per list instead of one file per picture, which starts it sooner.
// Every picture is also written on its own, for people to look at. Each figure stands on
// a small oval stand whose colour tells its group, and the whole silhouette gets
// a dark outline so it reads on both the plain and the checked button colour.
// The figures themselves are drawn in figures_*.cpp from the parts in
// people.cpp, arms.cpp and animals.cpp.

#include "artist.h"
#include "figures.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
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

// Puts a one-pixel outline of the given colour around everything drawn.
QImage outlined(const QImage& art, const QColor& colour)
{
    QImage out(art.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            int alpha = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= art.width() || ny >= art.height())
                        continue;
                    const int a = qAlpha(art.pixel(nx, ny));
                    alpha = std::max(alpha, (dx != 0 && dy != 0) ? a * 2 / 3 : a);  // softer at the corners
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

QImage blank()
{
    QImage image(troopPictureSize, troopPictureSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage picture(const Group& g, const Draw& draw)
{
    QImage art(troopPictureSize, troopPictureSize, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        const Artist a(p, g.palette);
        stand(a);
        draw(a);
    }
    return outlined(art, g.palette.outline).convertToFormat(QImage::Format_ARGB32);
}

// All pictures of a group, blank first.
std::vector<QImage> pictures(const Group& g)
{
    std::vector<QImage> list{blank()};
    for (const Draw& d : g.figures)
        list.push_back(picture(g, d));
    return list;
}

// The pictures of a list in one row.
QImage strip(const std::vector<QImage>& list)
{
    QImage row(troopPictureSize * static_cast<int>(list.size()), troopPictureSize, QImage::Format_ARGB32);
    row.fill(Qt::transparent);
    QPainter p(&row);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t n = 0; n < list.size(); ++n)
        p.drawImage(troopPictureSize * static_cast<int>(n), 0, list[n]);
    return row;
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
        if (!strip(list).save(QStringLiteral("%1.png").arg(dir)))
            return 1;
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
