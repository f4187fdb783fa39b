#pragma once
// The troop-type pictures compiled into the program: for each list and scale
// one strip, picture n at x = n times the picture's side. The generator writes
// them and the window reads them by these names.
//
// A strip is raw pixels with no header, so that the window shows it without
// decoding anything: its rows top to bottom, each pixel four bytes B, G, R, A
// with the colour premultiplied by the alpha (QImage's
// Format_ARGB32_Premultiplied on a little-endian machine, which Qt paints
// fastest). Its width is the list's picture count times the side.

#include <QString>

#include <array>
#include <cmath>

namespace assets {

// A picture is this many units a side: its pixels at 1x.
inline constexpr int troopPictureSize = 24;

// The scales each picture is drawn at, from the same drawing: 1x, and screens
// at 150 %, 200 % and 300 %.
inline constexpr std::array<double, 4> troopPictureScales{1.0, 1.5, 2.0, 3.0};

// The side of a picture at `scale`, in pixels.
inline int troopPicturePixels(double scale)
{
    return static_cast<int>(std::lround(troopPictureSize * scale));
}

// "list3.bgra" at 1x, "list3@1.5x.bgra" at 1.5x.
inline QString troopStripName(int list, double scale)
{
    const QString suffix = scale == 1.0 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QStringLiteral("list%1%2.bgra").arg(list).arg(suffix);
}

}  // namespace assets
