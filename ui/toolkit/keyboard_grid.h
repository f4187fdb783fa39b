#pragma once

#include <QObject>
#include <span>

class QAbstractButton;

namespace ui {

class ToggleButton;

// Makes a set of buttons laid out in rows one stop of the Tab key: Tab
// reaches the button last used (at first the top left one), the arrow keys
// move to the neighbour by row and column, Home and End to the first and the
// last, and Space toggles the button as on any button. A mouse click also
// makes its button the one Tab comes back to. Rows are found from the
// buttons' places, so rows of different lengths and buttons of different
// widths are fine; buttons that are hidden or disabled are passed over.
class KeyboardGrid : public QObject {
    Q_OBJECT

public:
    // The grid lives as long as the first button.
    static KeyboardGrid* join(std::span<ToggleButton* const> buttons);

    // The button that Tab reaches.
    QAbstractButton* current() const { return current_; }
    // Gives it the focus, as Tab would.
    void focusCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardGrid(std::span<ToggleButton* const> buttons, QObject* parent);
    void makeCurrent(QAbstractButton* button);
    QAbstractButton* neighbour(QAbstractButton* from, int key) const;

    std::vector<QAbstractButton*> buttons_;
    QAbstractButton* current_ = nullptr;
};

}  // namespace ui
