#include "ui/toolkit/captioned.h"

#include <QPalette>

namespace ui {

namespace {

void setWindowTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

void Label::setTextColour(const QColor& colour)
{
    setWindowTextColour(*this, colour);
}

GroupBox::GroupBox(QWidget* parent)
    : QGroupBox(parent)
{
}

void GroupBox::setCaptionColour(const QColor& colour)
{
    setWindowTextColour(*this, colour);
}

}  // namespace ui
