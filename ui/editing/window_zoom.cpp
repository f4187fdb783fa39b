#include "ui/editing/window_zoom.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QMenu>
#include <QSettings>

#include <algorithm>

#include "ui/toolkit/toggle_grid.h"

namespace ui {
namespace {

const QString zoomKey = QStringLiteral("windowZoom");

QFont scaledFont(const QFont& font, double factor)
{
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    else
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

}  // namespace

int nextZoomStep(int percent, int direction)
{
    const auto at = std::find(zoomSteps.begin(), zoomSteps.end(), percent);
    if (at == zoomSteps.end())
        return zoomSteps.front();
    const auto index = std::clamp<std::ptrdiff_t>(at - zoomSteps.begin() + direction, 0,
                                                  static_cast<std::ptrdiff_t>(zoomSteps.size()) - 1);
    return zoomSteps[static_cast<std::size_t>(index)];
}

int rememberedZoomStep()
{
    bool ok = false;
    const int percent = QSettings().value(zoomKey, zoomSteps.front()).toInt(&ok);
    return ok && std::find(zoomSteps.begin(), zoomSteps.end(), percent) != zoomSteps.end() ? percent
                                                                                           : zoomSteps.front();
}

void rememberZoomStep(int percent)
{
    QSettings().setValue(zoomKey, percent);
}

WindowZoom::WindowZoom(QWidget* window, QWidget* area)
    : QObject(window)
    , window_(window)
    , area_(area)
{
}

void WindowZoom::take(QWidget* widget, bool placed)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const bool keepsHeight = !placed && widget != window_ && widget->minimumHeight() == widget->maximumHeight();
    originals_.push_back({widget, placed, widget->geometry(), widget->testAttribute(Qt::WA_SetFont), widget->font(),
                          button ? button->iconSize() : QSize(), keepsHeight ? widget->minimumHeight() : 0});
}

void WindowZoom::takeOriginals()
{
    areaSize_ = area_->size();
    take(window_, false);
    // The controls with a place of their own: those on the area and in its group boxes.
    for (QWidget* control : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        take(control, true);
        if (qobject_cast<QGroupBox*>(control))
            for (QWidget* inside : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!inside->isWindow())
                    take(inside, true);
    }
    // Elsewhere in the window (the menu bar, the status line) the window's
    // font reaches every widget but those with a font of their own, and the
    // menus, which are windows of their own.
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        const bool taken = std::any_of(originals_.begin(), originals_.end(),
                                       [widget](const Original& o) { return o.widget == widget; });
        if (taken)
            continue;
        const bool inWindow = widget->window() == window_ && widget != area_;
        if (qobject_cast<QMenu*>(widget) ||
            (inWindow && (widget->testAttribute(Qt::WA_SetFont) || widget->minimumHeight() == widget->maximumHeight())))
            take(widget, false);
    }
}

void WindowZoom::setPercent(int percent)
{
    if (percent == percent_)
        return;
    if (originals_.empty())
        takeOriginals();
    percent_ = percent;
    const double factor = percent / 100.0;
    const bool original = percent == 100;
    // The window's font first: what inherits it is laid out once more below.
    for (const Original& o : originals_) {
        if (!o.widget || (o.widget != window_ && !o.ownFont && !qobject_cast<QMenu*>(o.widget)))
            continue;
        // Back at 100 % a widget that inherited its font inherits it again.
        o.widget->setFont(original ? (o.ownFont ? o.font : QFont()) : scaledFont(o.font, factor));
    }
    for (const Original& o : originals_) {
        if (o.widget && o.fixedHeight > 0)
            o.widget->setFixedHeight(original ? o.fixedHeight : qRound(o.fixedHeight * factor));
        if (!o.widget || !o.placed)
            continue;
        if (auto* grid = qobject_cast<ToggleGrid*>(o.widget.data())) {
            grid->setScale(factor);  // its cells and pictures, and so its own place
            continue;
        }
        o.widget->setGeometry(original ? o.geometry : scaledRect(o.geometry, factor));
        if (auto* button = qobject_cast<QAbstractButton*>(o.widget.data()))
            button->setIconSize(original ? o.iconSize : o.iconSize * factor);
    }
    area_->setFixedSize(original ? areaSize_ : areaSize_ * factor);
}

}  // namespace ui
