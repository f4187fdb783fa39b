#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui {

// A set of toggles laid out in rows, painted by one widget: each cell looks
// and behaves as a ToggleButton would in its place, at a fraction of the
// cost of a widget each. A user click or Space flips the cell first, then
// runs the click handler with its index; program changes (setOn) run nothing.
//
// The grid is one stop of the Tab key: Tab reaches the cell last used (at
// first the top left one), the arrow keys move to the neighbour by row and
// column, Home and End to the first and the last, Space toggles; a click also
// makes its cell the one Tab comes back to. Rows are found from the cells'
// places, so rows of different lengths and cells of different widths are
// fine. Each cell's tooltip and name for screen readers are asked of the
// describer when wanted, not made at the start; screen readers see each cell
// as a check button of its own.
class ToggleGrid : public QWidget {
    Q_OBJECT

public:
    struct Cell {
        QRect place;      // in the parent's coordinates, at the window's own size
        QString caption;  // or empty, for a picture
        QIcon picture;
    };
    // A cell's name for screen readers and its tooltip.
    struct Describer {
        std::function<QString(int cell)> name;
        std::function<QString(int cell)> toolTip;
    };

    // The grid covers its cells and nothing more.
    ToggleGrid(QWidget* parent, std::vector<Cell> cells, Describer describer, QSize pictureSize = {});

    int count() const { return static_cast<int>(cells_.size()); }
    bool isOn(int cell) const { return on_[static_cast<std::size_t>(cell)]; }
    void setOn(int cell, bool on);
    void onClick(std::function<void(int cell)> handler);

    // Where a cell is shown now, in the grid's coordinates, and the cell at
    // `point` (-1 between cells).
    QRect cellRect(int cell) const { return shown_[static_cast<std::size_t>(cell)]; }
    int cellAt(const QPoint& point) const;
    QString caption(int cell) const { return cells_[static_cast<std::size_t>(cell)].caption; }
    QIcon picture(int cell) const { return cells_[static_cast<std::size_t>(cell)].picture; }
    QSize pictureSize() const { return pictureSize_; }
    QString cellName(int cell) const;
    QString cellToolTip(int cell) const;

    // The cell that Tab reaches, and making it so; focusCurrent gives it the
    // focus as Tab would.
    int current() const { return current_; }
    void setCurrent(int cell);
    void focusCurrent();

    // Toggles a cell as the player's click does, running the click handler
    // (a screen reader's press); nothing while the grid is disabled.
    Q_INVOKABLE void clickCell(int cell);

    // The cells and pictures at `factor` times their own size, each edge
    // scaled, as the window's zoom places every other control.
    void setScale(double factor);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void place(double factor);
    int neighbour(int from, int key) const;
    void setHovered(int cell);
    void tellScreenReaders(int cell, bool stateChanged);

    std::vector<Cell> cells_;
    std::vector<QRect> shown_;
    std::vector<bool> on_;
    Describer describer_;
    QSize ownPictureSize_;
    QSize pictureSize_;
    std::function<void(int)> handler_;
    int current_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
    bool spaceDown_ = false;
};

// `rect` at `factor` times its size, both edges scaled, so that controls
// that touch at 100 % still touch.
QRect scaledRect(const QRect& rect, double factor);

}  // namespace ui
