#include "ui/toolkit/captioned.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <qdrawutil.h>

namespace ui {

namespace {

void setWindowTextColour(QWidget& widget, const QColor& colour)
{
    // A new palette restyles the widget and its children: only for a new colour.
    QPalette palette = widget.palette();
    // Black stands for the ordinary text colour, which a dark palette (the
    // system's dark mode) gives light.
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    const QColor shown =
        dark && colour == QColor(Qt::black) ? QApplication::palette(&widget).color(QPalette::WindowText) : colour;
    if (palette.isBrushSet(QPalette::Active, QPalette::WindowText) &&
        palette.color(QPalette::Active, QPalette::WindowText) == shown &&
        palette.color(QPalette::Inactive, QPalette::WindowText) == shown &&
        palette.color(QPalette::Disabled, QPalette::WindowText) == shown)
        return;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, shown);
    widget.setPalette(palette);
}

}  // namespace

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

void Label::setTextColour(const QColor& colour)
{
    wanted_ = colour;
    setWindowTextColour(*this, colour);
}

bool Label::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    // The system switched between light and dark, which reaches a child as a
    // palette of its parent's: the ordinary text colour may have changed. (The
    // colour's own setting changes nothing the second time, so this ends.)
    if (event->type() == QEvent::PaletteChange && wanted_.isValid())
        setWindowTextColour(*this, wanted_);
    return handled;
}

GroupBox::GroupBox(QWidget* parent)
    : QGroupBox(parent)
{
}

void GroupBox::setCaptionColour(const QColor& colour)
{
    wanted_ = colour;
    setWindowTextColour(*this, colour);
}

bool GroupBox::event(QEvent* event)
{
    const bool handled = QGroupBox::event(event);
    if (event->type() == QEvent::PaletteChange && wanted_.isValid())
        setWindowTextColour(*this, wanted_);
    return handled;
}

QRect GroupBox::frameRect() const
{
    // Through the middle of the caption line, captioned or not.
    return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

namespace {

constexpr int captionPadding = 2;  // the gap in the line on either side of the caption

}  // namespace

QRect GroupBox::captionRect() const
{
    if (title().isEmpty())
        return {};
    return {8 + captionPadding, 0, fontMetrics().horizontalAdvance(title()), fontMetrics().height()};
}

void GroupBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    if (caption.isValid())
        painter.setClipRegion(QRegion(rect()).subtracted(caption.adjusted(-captionPadding, 0, captionPadding, 0)));
    qDrawShadeRect(&painter, frameRect(), palette(), true);
    painter.setClipping(false);
    // Left-aligned at a whole pixel, so the strokes show the caption's very colour.
    if (caption.isValid())
        style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), title(),
                              QPalette::WindowText);
}

}  // namespace ui
