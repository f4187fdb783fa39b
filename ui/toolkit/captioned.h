#pragma once

#include <QColor>
#include <QGroupBox>
#include <QLabel>

namespace ui {

// A text label whose colour is set through its palette, so palette() reports it.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    void setTextColour(const QColor& colour);
};

// A group box whose caption colour is set through its palette (Fusion draws the
// caption in WindowText). Like any palette change it passes on to child widgets
// that have not set their own WindowText.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr);

    void setCaptionColour(const QColor& colour);
};

}  // namespace ui
