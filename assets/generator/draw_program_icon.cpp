// Draws the program's icon: a chessboard under a night sky with a gold star.
//
//   draw-program-icon <icon.ico> [preview.png]
//   draw-program-icon --png <folder>
//
// The .ico holds the picture at 16, 20, 24, 32, 40, 48, 64 and 256 pixels,
// each drawn afresh at its size (not scaled down from the large one) so that
// the small ones stay sharp. Every entry is stored as PNG, which Windows has
// read in icons since Vista. With --png, the window icons of other systems
// (program_icon.h) are written into <folder>, drawn the same way.

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <vector>

#include "art/program_icon_sizes.h"

namespace {

constexpr int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

QPolygonF star(QPointF centre, qreal outer, qreal inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal r = i % 2 ? inner : outer;
        points << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return points;
}

// One picture, drawn on a 64-unit grid scaled to `size` pixels.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The sky: a rounded tile, deep blue at the top.
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(16, 34, 86));
    sky.setColorAt(1, QColor(54, 112, 196));
    p.setPen(QPen(QColor(10, 20, 50), 1.5));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // The board: four by four squares seen from above at an angle.
    const QPointF top(32, 26), right(58, 40), bottom(32, 56), left(6, 40);
    const auto at = [&](qreal u, qreal v) { return top + (right - top) * u + (left - top) * v; };
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const qreal u = col / 4.0, v = row / 4.0, d = 0.25;
            const QPolygonF square{at(u, v), at(u + d, v), at(u + d, v + d), at(u, v + d)};
            p.setPen(Qt::NoPen);
            p.setBrush((row + col) % 2 ? QColor(40, 66, 120) : QColor(246, 236, 208));
            p.drawPolygon(square);
        }
    }
    p.setPen(QPen(QColor(236, 192, 64), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF{top, right, bottom, left});

    // The star above the board, and two small ones for the sky.
    p.setPen(QPen(QColor(120, 80, 10), 1.0));
    p.setBrush(QColor(250, 206, 70));
    p.drawPolygon(star(QPointF(32, 15), 11, 4.6));
    if (size >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 240, 200));
        p.drawPolygon(star(QPointF(12, 12), 3.2, 1.3));
        p.drawPolygon(star(QPointF(52, 11), 2.6, 1.1));
    }
    return image;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void putLittleEndian(QByteArray& out, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The .ico container: a header, one 16-byte entry per picture, then the PNGs.
QByteArray icoFile(const std::vector<QImage>& images)
{
    QByteArray header, data;
    putLittleEndian(header, 0, 2);  // reserved
    putLittleEndian(header, 1, 2);  // type: icon
    putLittleEndian(header, static_cast<std::uint32_t>(images.size()), 2);
    const auto firstOffset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const QImage& image : images) {
        const QByteArray picture = png(image);
        const auto side = static_cast<std::uint32_t>(image.width() >= 256 ? 0 : image.width());  // 0 means 256
        putLittleEndian(header, side, 1);
        putLittleEndian(header, side, 1);
        putLittleEndian(header, 0, 1);   // no palette
        putLittleEndian(header, 0, 1);   // reserved
        putLittleEndian(header, 1, 2);   // colour planes
        putLittleEndian(header, 32, 2);  // bits per pixel
        putLittleEndian(header, static_cast<std::uint32_t>(picture.size()), 4);
        putLittleEndian(header, firstOffset + static_cast<std::uint32_t>(data.size()), 4);
        data += picture;
    }
    return header + data;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: draw-program-icon <icon.ico> [preview.png] | --png <folder>\n";
        return 2;
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("--png")) {
        for (int size : art::programIconSizes)
            if (!drawIcon(size).save(args.at(2) + QLatin1Char('/') + art::programIconName(size)))
                return 1;
        return 0;
    }
    std::vector<QImage> images;
    for (int size : sizes)
        images.push_back(drawIcon(size));
    QFile ico(args.at(1));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFile(images)) < 0)
        return 1;
    if (args.size() > 2) {
        // Every size side by side, for review.
        QImage sheet(16 + 8 * 16 + 256 + 64 + 40 + 48 + 32 + 24 + 20 + 16, 256 + 16, QImage::Format_ARGB32);
        sheet.fill(QColor(200, 200, 200));
        QPainter p(&sheet);
        int x = 8;
        for (const QImage& image : images) {
            p.drawImage(x, 8, image);
            x += image.width() + 16;
        }
        p.end();
        if (!sheet.save(args.at(2)))
            return 1;
    }
    return 0;
}
