#include "ui/toolkit/combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// The application's style with a narrow drop-down arrow and a 2 px left
// margin, leaving the text as much of a narrow box as it can have.
class NarrowArrowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            constexpr int arrowWidth = 12;
            constexpr int margin = 2;
            const QRect box = option->rect;
            const QRect wanted = part == SC_ComboBoxArrow
                ? QRect(box.right() - arrowWidth, box.top(), arrowWidth, box.height())
                : QRect(box.left() + margin, box.top() + margin, box.width() - arrowWidth - 2 * margin,
                        box.height() - 2 * margin);
            return visualRect(option->direction, box, wanted);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

// One style for every list, made on first use from the application's style
// and freed with the application.
QStyle* narrowArrowStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new NarrowArrowStyle(QApplication::style()->name());
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setStyle(narrowArrowStyle());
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

void ComboBox::setEntries(const QList<std::pair<QString, int>>& entries)
{
    select(-1);
    const int wanted = static_cast<int>(entries.size());
    while (count() > wanted)
        removeItem(count() - 1);
    for (int i = 0; i < wanted; ++i) {
        const auto& [text, value] = entries[i];
        if (i == count()) {
            addEntry(text, value);
            continue;
        }
        if (itemText(i) != text)
            setItemText(i, text);
        if (itemValue(i) != value)
            setItemData(i, value);
    }
}

void ComboBox::setEntryText(int index, const QString& text)
{
    setItemText(index, text);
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
