#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

#include <functional>

namespace ui {

// A two-state push button. A user click flips the state first, then runs the
// click handler; program changes (setOn) run nothing. It paints its own face
// so that the state is plain even when only a 24 x 24 picture is shown: light
// (in dark mode dark, but for a picture) when off, strong yellow with a dark
// orange frame when on, muted when disabled, a blue frame under the mouse;
// keyboard focus adds a blue and white ring inside the frame. Its icon (setIcon, at iconSize) is drawn from the
// icon's pixmap for the screen's device pixel ratio, and from its Disabled
// pixmap when the button is disabled.
class ToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent = nullptr);

    bool isOn() const;
    void setOn(bool on);

    void onClick(std::function<void()> handler);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> handler_;
};

// How one toggle looks: its state, and its caption or picture.
struct ToggleLook {
    bool on;
    bool enabled;
    bool hovered;
    bool focused;
    QString caption;
    QIcon picture;
    QSize pictureSize;
};

// Paints a toggle's face at `place`, as ToggleButton does; ToggleGrid paints
// each of its cells the same way.
void paintToggle(QPainter& painter, const QRect& place, qreal ratio, const ToggleLook& look, const QPalette& palette);

}  // namespace ui
