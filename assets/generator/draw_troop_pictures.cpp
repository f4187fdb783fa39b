// Draws the troop-type pictures shown on the editor's troop buttons.
//
//   draw-troop-pictures <out-folder>          writes <out-folder>/list<L>/<n>.png
//                                             and the strips <out-folder>/list<L>.bgra
//   draw-troop-pictures --sheet <sheet.png>   writes a contact sheet for review
//
// Every picture is 24 x 24 pixels with a transparent background. The strip of
// a list holds all its pictures side by side, picture n at x = 24 n; the
// editor shows the 1x strips compiled in, and draws the pictures of a scaled
// screen itself, with the same drawing (troop_drawing.h). Every picture is
// also written on its own, for people to look at. Each figure stands on a
// small oval stand whose colour tells its group, and the whole silhouette gets
// a dark outline so it reads on both the plain and the checked button colour.
// The figures themselves are drawn in figures_*.cpp from the parts in
// people.cpp, arms.cpp and animals.cpp.

#include "art/troop_strips.h"
#include "save/game_tables.h"
#include "art/troop_drawing.h"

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

#include <cstddef>
#include <vector>

namespace {

constexpr int listCount = static_cast<int>(save::troopPictureListSizes.size());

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
    for (int list = 1; list <= listCount; ++list) {
        const QString dir = QStringLiteral("%1/list%2").arg(folder).arg(list);
        if (!QDir().mkpath(dir))
            return 1;
        const std::vector<QImage> pictures = troop_art::drawTroopPictures(list, 1.0);
        for (std::size_t n = 0; n < pictures.size(); ++n)
            if (!pictures[n].save(QStringLiteral("%1/%2.png").arg(dir).arg(n)))
                return 1;
        if (!writeStrip(troop_art::stripOf(pictures), folder + QLatin1Char('/') + art::troopStripName(list)))
            return 1;
    }
    return 0;
}

// Every picture at 4x and at 1x on the plain and the checked button colours.
int writeSheet(const QString& file)
{
    constexpr int perRow = 11, cellW = 104, cellH = 136;
    std::vector<std::vector<QImage>> all;
    for (int list = 1; list <= listCount; ++list)
        all.push_back(troop_art::drawTroopPictures(list, 1.0));
    int rows = 0;
    const auto rowsFor = [](std::size_t pictureCount) {
        return static_cast<int>((pictureCount + perRow - 1) / perRow);
    };
    for (const std::vector<QImage>& list : all)
        rows += rowsFor(list.size());
    QImage sheet(perRow * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    int row = 0;
    for (std::size_t l = 0; l < all.size(); ++l) {
        const std::vector<QImage>& list = all[l];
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
