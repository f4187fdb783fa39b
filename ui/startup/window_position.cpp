#include "ui/startup/window_position.h"

#include <QSettings>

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

const QString windowPositionKey = QStringLiteral("windowPosition");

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

std::optional<QPoint> rememberedWindowPosition()
{
    const QVariant position = QSettings().value(windowPositionKey);
    if (!position.canConvert<QPoint>())
        return std::nullopt;
    return position.toPoint();
}

void rememberWindowPosition(const QPoint& position)
{
    // A window closed where it opened writes nothing (and syncs nothing).
    QSettings settings;
    if (settings.value(windowPositionKey) != QVariant(position))
        settings.setValue(windowPositionKey, position);
}

}  // namespace ui
