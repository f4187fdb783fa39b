#pragma once

#include <QColor>
#include <QGroupBox>
#include <QLabel>

namespace ui {

// A text label whose colour is set through its palette, so palette() reports
// it. The colour holds in every state: a disabled group box around the label
// does not grey it further. Black stands for the ordinary text colour, and
// follows the system when it switches between light and dark.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    void setTextColour(const QColor& colour);

protected:
    bool event(QEvent* event) override;

private:
    QColor wanted_;
};

// A group box whose caption colour is set through its palette (WindowText), in
// every state like a label's. Like any palette change it passes on to child
// widgets that have not set their own WindowText.
//
// It draws itself the way the controls' fixed places assume: an etched frame
// whose top line runs through the middle of the caption line, broken by the
// caption, which starts 8 pixels from the left. (Fusion would draw the top
// line below the caption, through the first row of controls.)
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr);

    void setCaptionColour(const QColor& colour);

    // Where the frame is drawn, in the box's own coordinates: its top line runs
    // at top(), its bottom line at bottom(); each line is two pixels wide inwards.
    QRect frameRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionRect() const;

    QColor wanted_;
};

}  // namespace ui
