#pragma once
// The window at a size the player likes: its controls, which keep fixed
// places and sizes, scaled as a whole in steps, with their fonts and
// pictures. The step the player chose is kept in the user's settings.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>
#include <vector>

namespace ui {

// The steps of 视图 › 放大 and 缩小, in per cent of the window's own size.
inline constexpr std::array<int, 5> zoomSteps{100, 125, 150, 175, 200};

// The step after `percent` in `direction` (+1 larger, -1 smaller); at either
// end, that end.
int nextZoomStep(int percent, int direction);

// The step chosen last, kept in the user's settings; 100 before one was
// chosen, and for a value that is not a step.
int rememberedZoomStep();
void rememberZoomStep(int percent);

// Scales `window` (its menus, status line, the fonts of all it holds and the
// heights its widgets keep) and
// the controls on `area` and in the group boxes there: place, size, font and
// picture size, each from what it was at 100 %. The sizes at 100 % are taken
// when the window is first scaled, so a window that stays at 100 % is never
// touched. It belongs to the window.
class WindowZoom : public QObject {
public:
    WindowZoom(QWidget* window, QWidget* area);

    int percent() const { return percent_; }
    void setPercent(int percent);

private:
    struct Original {
        QPointer<QWidget> widget;
        bool placed;  // false for a widget that only has its font scaled
        QRect geometry;
        bool ownFont;
        QFont font;
        QSize iconSize;
        int fixedHeight;  // a height the widget keeps (a button in the status line), or 0
    };
    void takeOriginals();
    void take(QWidget* widget, bool placed);

    QWidget* window_;
    QWidget* area_;
    QSize areaSize_;
    int percent_ = 100;
    std::vector<Original> originals_;  // filled when first scaled
};

}  // namespace ui
