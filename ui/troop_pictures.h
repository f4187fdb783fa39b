#pragma once
// The troop-type pictures as the buttons show them: each picture at the
// scales the screens need, drawn for that scale rather than stretched.

#include <QIcon>
#include <QImage>

#include <vector>

namespace ui {

// The strip of list `list` (1-5) at `scale`, as compiled in
// (assets/troop_pictures.h); a null image when the program lacks it.
QImage troopStrip(int list, double scale);

// The scale whose pictures serve a screen at `devicePixelRatio`: the smallest
// drawn scale at least as fine, so that Qt at most shrinks a picture.
double troopPictureScaleFor(double devicePixelRatio);

// The scales the system's screens need, each once, 1x always among them.
std::vector<double> troopPictureScalesForScreens();

// The pictures of list `list` (1-5), picture n as entry n: each gives the
// picture at every scale of `scales`, with its device pixel ratio, and the
// greyed look of a disabled button made from the picture at that scale. A
// strip is read, and greyed, only when a picture at its scale is first
// drawn, so a start pays only for the scale of its screen.
std::vector<QIcon> troopPictureIcons(int list, const std::vector<double>& scales);

}  // namespace ui
