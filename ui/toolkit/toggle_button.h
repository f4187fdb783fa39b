#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

#include <functional>

namespace ui {

// A two-state push button. A user click flips the state first, then runs the
// click handler; program changes (setOn) run nothing. It paints its own face
// so that the state is plain even when only a 24 x 24 picture is shown: light
// when off, strong yellow with a dark orange frame when on, muted when
// disabled, a blue frame under the mouse.
class ToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent = nullptr);

    bool isOn() const;
    void setOn(bool on);

    // Free text the window keeps with a button: a spell or summon button holds
    // the value its bit added to its byte at the last click, "0" when off.
    void setTag(const QString& tag);
    QString tag() const { return tag_; }

    // Shows the picture at its own size. A disabled button shows
    // `disabledPicture`, or one the style greys from `picture` when none is given.
    void setPicture(const QPixmap& picture, const QPixmap& disabledPicture = QPixmap());

    void onClick(std::function<void()> handler);

    // A new button beside `templateButton` (same parent, which owns it) looking and
    // behaving the same: geometry, state, caption, tooltip, tag, font, icon,
    // enabled/visible state and click handler. Its objectName stays empty.
    static ToggleButton* cloneOf(const ToggleButton& templateButton);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString tag_;
    std::function<void()> handler_;
};

}  // namespace ui
