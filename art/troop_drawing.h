// Draws the troop-type pictures from their figures: the generator writes the
// 1x pictures with it, and the program draws the finer scales a scaled screen
// needs with it, at that screen's own scale.

#pragma once

#include <QImage>

#include <vector>

namespace troop_art {

// The pictures of list `list` (1-5) at `scale`, picture n as entry n (picture
// 0 blank): each 24 `scale` pixels a side, premultiplied ARGB32, with
// its stand and dark outline.
std::vector<QImage> drawTroopPictures(int list, double scale);

// Pictures of one side side by side in one strip, picture n at x = n times the side.
QImage stripOf(const std::vector<QImage>& pictures);

// The pictures of drawTroopPictures as one strip.
QImage drawTroopStrip(int list, double scale);

}  // namespace troop_art
