#include "ui/toolkit/owner_zoom.h"

#include <QApplication>
#include <QWidget>

namespace ui {
namespace {

double pixelSizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

}  // namespace

void followOwnersZoom(QWidget* window)
{
    // A window inherits no font by default; with this attribute it does, and
    // Qt hands it each font its parent gets. An empty font resolves it now.
    window->setAttribute(Qt::WA_WindowPropagation);
    window->setFont(QFont());
}

double zoomOf(const QWidget* widget)
{
    const double program = pixelSizeOf(QApplication::font());
    return program > 0 ? pixelSizeOf(widget->font()) / program : 1.0;
}

}  // namespace ui
