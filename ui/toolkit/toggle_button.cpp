#include "ui/toolkit/toggle_button.h"

#include <utility>

namespace ui {

ToggleButton::ToggleButton(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
    // clicked comes after the state has flipped and only from the user.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const auto handler = handler_)
            handler();
    });
}

bool ToggleButton::isOn() const
{
    return isChecked();
}

void ToggleButton::setOn(bool on)
{
    setChecked(on);
}

void ToggleButton::setTag(const QString& tag)
{
    tag_ = tag;
}

void ToggleButton::setPicture(const QPixmap& picture)
{
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

void ToggleButton::onClick(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

ToggleButton* ToggleButton::cloneOf(const ToggleButton& templateButton)
{
    auto* clone = new ToggleButton(templateButton.parentWidget());
    clone->setGeometry(templateButton.geometry());
    clone->setCheckable(templateButton.isCheckable());
    clone->setChecked(templateButton.isChecked());
    clone->setText(templateButton.text());
    clone->setToolTip(templateButton.toolTip());
    clone->setTag(templateButton.tag());
    clone->setFont(templateButton.font());
    clone->setStyleSheet(templateButton.styleSheet());
    clone->setIcon(templateButton.icon());
    clone->setIconSize(templateButton.iconSize());
    // The button's own flags, not the ones inherited from a hidden or disabled parent.
    clone->setEnabled(!templateButton.testAttribute(Qt::WA_Disabled));
    clone->setVisible(!templateButton.isHidden());
    clone->handler_ = templateButton.handler_;
    return clone;
}

}  // namespace ui
