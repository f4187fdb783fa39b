#include "ui/window_position.h"

#include <algorithm>

namespace ui {
namespace {

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64{common.width()} * common.height();
}

// The start along one axis that keeps [start, start + length) inside
// [low, low + room), or at `low` when it does not fit.
int keepInside(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QPoint placeOnScreens(const QRect& window, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return window.topLeft();
    const QRect screen = *std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
        return overlap(a, window) < overlap(b, window);
    });
    return {keepInside(window.left(), window.width(), screen.left(), screen.width()),
            keepInside(window.top(), window.height(), screen.top(), screen.height())};
}

}  // namespace ui
