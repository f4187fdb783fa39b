#pragma once
// The troop-type pictures as the buttons show them: each picture at the
// scales the screens need, drawn for that scale rather than stretched.

#include <QIcon>

#include <vector>

namespace ui {

// The scale whose pictures serve a screen at `devicePixelRatio`: the smallest
// drawn scale at least as fine, so that Qt at most shrinks a picture.
double troopPictureScaleFor(double devicePixelRatio);

// The scales the system's screens need, each once, 1x always among them.
std::vector<double> troopPictureScalesForScreens();

// The pictures of list `list` (1-5), picture n as entry n: each holds the
// picture at every scale of `scales`, with its device pixel ratio, and the
// greyed look of a disabled button made from the picture at that scale.
std::vector<QIcon> troopPictureIcons(int list, const std::vector<double>& scales);

}  // namespace ui
