#pragma once
// The troop-type pictures as the buttons show them: each picture at the
// scales the screens need, drawn for that scale rather than stretched.

#include <QIcon>
#include <QImage>

#include <vector>

namespace ui {

// The strip of list `list` (1-5) at `scale`: at 1x as compiled in
// (assets/troop_pictures.h), a null image when the program lacks it; at
// any other scale drawn anew, from the same drawing.
QImage troopStrip(int list, double scale);

// The finest scale pictures are drawn at; a finer screen gets them enlarged.
inline constexpr double maxTroopPictureScale = 6.0;

// The scale whose pictures serve a screen at `devicePixelRatio`: the
// screen's own, made a whole number of pixels a side, never under 1x.
double troopPictureScaleFor(double devicePixelRatio);

// The scales the system's screens need, each once, 1x always among them.
std::vector<double> troopPictureScalesForScreens();

// The pictures of list `list` (1-5), picture n as entry n: each gives the
// picture at every scale of `scales` (ascending), with its device pixel
// ratio, and the greyed look of a disabled button made from the picture at
// that scale. A strip is read or drawn, and greyed, only when a picture at
// its scale is first shown, so a start pays only for the scale of its screen.
std::vector<QIcon> troopPictureIcons(int list, const std::vector<double>& scales);

}  // namespace ui
