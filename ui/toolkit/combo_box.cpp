#include "ui/toolkit/combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>
#include <utility>

#include "ui/toolkit/program_style.h"

namespace ui {
namespace {

// For a program whose style is not a programStyle(): one style for every
// list, made on first use from the application's style and freed with the
// application.
QStyle* narrowArrowStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = programStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// Room before the first column.
constexpr int textMargin = 4;

// An entry of the open list, drawn by its box as columns.
class ColumnsDelegate : public QStyledItemDelegate {
public:
    explicit ColumnsDelegate(ComboBox* box)
        : QStyledItemDelegate(box)
        , box_(box)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool chosen = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        painter->fillRect(option.rect, option.palette.color(chosen ? QPalette::Highlight : QPalette::Base));
        box_->drawColumns(*painter, option.rect, index.data().toString(),
                          option.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QList<int> edges = box_->columnEdges();
        return {(edges.isEmpty() ? 0 : edges.back()) + 2 * textMargin,
                std::max(QStyledItemDelegate::sizeHint(option, index).height(), box_->fontMetrics().height() + 4)};
    }

private:
    ComboBox* box_;
};

}  // namespace

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    // A style of its own makes Qt build the list's popup view at once, for
    // its item delegate; under the program's style the view is made when the
    // list first opens.
    if (!isProgramStyle(QApplication::style()))
        setStyle(narrowArrowStyle());
    // The column widths are measured again only when the entries or the font change.
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), changed, this, [this] { columnEdges_.clear(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { columnEdges_.clear(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { columnEdges_.clear(); });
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
    // The open list's columns: its view, and their measuring, wait for the
    // list to open, which a window showing its first screen never does.
    if (columnsOf_ && !columnsInView_) {
        columnsInView_ = true;
        view()->setItemDelegate(new ColumnsDelegate(this));
    }

    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 16);
    QComboBox::showPopup();
}

void ComboBox::showAsColumns(std::function<QStringList(const QString&)> columnsOf)
{
    columnsOf_ = std::move(columnsOf);
    columnEdges_.clear();
    update();
}

QList<int> ComboBox::columnEdges() const
{
    if (!columnsOf_)
        return {};
    if (!columnEdges_.isEmpty())
        return columnEdges_;
    // Each column as wide as its widest piece, one Chinese character apart.
    // Shaping every piece of a long list cost more than drawing the whole
    // window, so a piece is sized by its characters' advances, each looked
    // up once; the widest of each column is also shaped, and the larger
    // width counts. Kerning moves a piece by a pixel or so, which the gap
    // after its column takes up.
    const QFontMetrics metrics = fontMetrics();
    QHash<char16_t, int> advances;
    const auto roughWidth = [&](const QString& piece) {
        int width = 0;
        for (const QChar ch : piece) {
            auto known = advances.constFind(ch.unicode());
            if (known == advances.constEnd())
                known = advances.insert(ch.unicode(), metrics.horizontalAdvance(ch));
            width += *known;
        }
        return width;
    };
    QList<int> widths;
    QStringList widest;
    for (int i = 0; i < count(); ++i) {
        const QStringList columns = columnsOf_(itemText(i));
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c == widths.size()) {
                widths << -1;
                widest << QString();
            }
            if (const int width = roughWidth(columns[c]); width > widths[c]) {
                widths[c] = width;
                widest[c] = columns[c];
            }
        }
    }
    for (qsizetype c = 0; c < widths.size(); ++c)
        widths[c] = std::max(widths[c], metrics.horizontalAdvance(widest[c]));
    columnEdges_ = edgesOf(widths);
    return columnEdges_;
}

QList<int> ComboBox::entryEdges(const QString& text) const
{
    if (!columnsOf_)
        return {};
    const QFontMetrics metrics = fontMetrics();
    QList<int> widths;
    for (const QString& piece : columnsOf_(text))
        widths << metrics.horizontalAdvance(piece);
    return edgesOf(widths);
}

QList<int> ComboBox::edgesOf(const QList<int>& widths) const
{
    const int gap = fontMetrics().horizontalAdvance(QChar(0x4e00));
    QList<int> edges{0};
    for (qsizetype c = 0; c < widths.size(); ++c)
        edges << edges.back() + widths[c] + (c + 1 < widths.size() ? gap : 0);
    return edges;
}

void ComboBox::drawColumns(QPainter& painter, const QRect& area, const QString& text, const QColor& colour) const
{
    drawColumns(painter, area, text, colour, columnEdges());
}

void ComboBox::drawColumns(QPainter& painter, const QRect& area, const QString& text, const QColor& colour,
                           const QList<int>& edges) const
{
    const QStringList columns = columnsOf_(text);
    painter.save();
    painter.setFont(font());
    painter.setPen(colour);
    for (int c = 0; c < columns.size() && c + 1 < edges.size(); ++c) {
        const QRect cell(area.left() + textMargin + edges[c], area.top(), edges[c + 1] - edges[c], area.height());
        painter.drawText(cell.intersected(area), Qt::AlignLeft | Qt::AlignVCenter, columns[c]);
    }
    painter.restore();
}

void ComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        columnEdges_.clear();
        // Qt hands a new font to the open list by building that list (its
        // view and frame) at once, which a box given its font as the window
        // is made would pay for at start. Before the box is first shown no
        // size of it has been measured, and a list built later takes the
        // box's font as it is made, so the widget's own handling is enough.
        if (!testAttribute(Qt::WA_WState_Polished)) {
            QWidget::changeEvent(event);
            return;
        }
    }
    QComboBox::changeEvent(event);
}

void ComboBox::paintEvent(QPaintEvent* event)
{
    if (!columnsOf_) {
        QComboBox::paintEvent(event);
        return;
    }
    // The style's box and arrow, then the chosen entry as columns in place of its text.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    field.adjust(-textMargin + 2, 0, 0, 0);
    painter.setClipRect(field);
    // The chosen entry's own columns: the open list lines its entries up,
    // the closed box shows one, so it measures that one and not the list.
    const QString chosen = currentText();
    drawColumns(painter, field, chosen,
                palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::ButtonText),
                entryEdges(chosen));
}

void ComboBox::onUserChoice(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

}  // namespace ui
