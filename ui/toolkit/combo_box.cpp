#include "ui/toolkit/combo_box.h"

#include <QAbstractItemView>

#include <algorithm>
#include <utility>

namespace ui {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    // activated fires for user choices only, including re-choosing the current entry.
    connect(this, &QComboBox::activated, this, [this] {
        if (const auto handler = handler_)
            handler();
    });
}

void ComboBox::clearEntries()
{
    clear();
}

void ComboBox::addEntry(const QString& text, int value)
{
    // Qt selects the first entry added to an empty list; a list here keeps
    // whatever the program selected, which may be nothing.
    const int selected = currentIndex();
    addItem(text, value);
    if (selected == -1)
        setCurrentIndex(-1);
}

int ComboBox::itemValue(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    bool ok = false;
    const int value = itemData(index).toInt(&ok);
    return ok ? value : -1;
}

int ComboBox::selection() const
{
    return currentIndex();
}

void ComboBox::select(int index)
{
    setCurrentIndex(count() == 0 ? -1 : std::clamp(index, -1, count() - 1));
}

void ComboBox::showPopup()
{
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 16);
    QComboBox::showPopup();
}

void ComboBox::onUserChoice(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

}  // namespace ui
