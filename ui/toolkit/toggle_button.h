#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

#include <functional>

namespace ui {

// A two-state push button. A user click flips the state first, then runs the
// click handler; program changes (setOn) run nothing.
class ToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent = nullptr);

    bool isOn() const;
    void setOn(bool on);

    // Free text the window uses to tell buttons made from one template apart.
    void setTag(const QString& tag);
    QString tag() const { return tag_; }

    // Shows the picture at its own size.
    void setPicture(const QPixmap& picture);

    void onClick(std::function<void()> handler);

    // A new button beside `templateButton` (same parent, which owns it) looking and
    // behaving the same: geometry, state, caption, tooltip, tag, font, style sheet,
    // icon, enabled/visible state and click handler. Its objectName stays empty.
    static ToggleButton* cloneOf(const ToggleButton& templateButton);

private:
    QString tag_;
    std::function<void()> handler_;
};

}  // namespace ui
