#pragma once
// The troop-type pictures compiled into the program: one strip per list at
// 1x, picture n at x = 24 n. The generator writes them and the window reads
// them by these names; a scaled screen's pictures are drawn by the program
// itself (art/troop_drawing.h).
//
// A strip is raw pixels with no header, so that the window shows it without
// decoding anything: its rows top to bottom, each pixel four bytes B, G, R, A
// with the colour premultiplied by the alpha (QImage's
// Format_ARGB32_Premultiplied on a little-endian machine, which Qt paints
// fastest). Its width is the list's picture count times 24.

#include <QString>

#include <cmath>

namespace art {

// A picture is this many units a side: its pixels at 1x.
inline constexpr int troopPictureSize = 24;

// The side of a picture at `scale`, in pixels.
inline int troopPicturePixels(double scale)
{
    return static_cast<int>(std::lround(troopPictureSize * scale));
}

// "list3.bgra".
inline QString troopStripName(int list)
{
    return QStringLiteral("list%1.bgra").arg(list);
}

}  // namespace art
