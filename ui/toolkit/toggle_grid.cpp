/*
 * Paints a set of toggles in one widget and gives each cell mouse, keyboard, tooltip and
 * screen-reader behaviour of its own. Cells keep their places at 100 %, and place() scales them
 * into shown_, which every hit test, repaint and accessible rectangle reads. The state shared
 * across methods is on_, current_, hovered_, pressed_ and spaceDown_. A mouse release or Space
 * release goes through clickCell, which flips the cell with setOn (repainting and announcing it)
 * before the handler runs. Screen readers get a group interface, installed once through a factory,
 * whose per-cell children are made on demand and registered with QAccessible by id.
 */
#include "ui/toolkit/toggle_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "ui/toolkit/toggle_button.h"

namespace ui {
namespace {

// One cell as screen readers see it: a check button with its name, its
// tooltip as its description, and a press that toggles it as a click does.
class ToggleCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The grid is held by QPointer, so a cell interface that outlives the grid reports invalid and
    // returns empty answers.
    ToggleCellAccessible(ToggleGrid* grid, int cell)
        : grid_(grid)
        , cell_(cell)
    {
    }

    bool isValid() const override { return grid_ != nullptr; }
    // A cell has no QObject of its own; it exists only as an index into the grid.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!grid_)
            return {};
        switch (t) {
        case QAccessible::Name:
            return grid_->cellName(cell_);
        case QAccessible::Description:
            return grid_->cellToolTip(cell_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QRect rect() const override
    {
        if (!grid_)
            return {};
        // cellRect is in the grid's coordinates and readers want screen coordinates: a cell at
        // (10, 0) in a grid whose top left is at (200, 300) on screen reports (210, 300).
        const QRect place = grid_->cellRect(cell_);
        return {grid_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!grid_)
            return state;
        state.checkable = true;
        state.checked = grid_->isOn(cell_);
        state.focusable = true;
        // Only the current cell is focused, and only while the grid widget itself holds the focus.
        state.focused = grid_->hasFocus() && grid_->current() == cell_;
        state.disabled = !grid_->isEnabled();
        state.invisible = !grid_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // Only the toggle action is listed, but doAction also accepts the press action, so either name
    // toggles.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        // The call goes through the meta-object by name, which needs clickCell to be Q_INVOKABLE.
        if (grid_ && grid_->isEnabled() && (name == toggleAction() || name == pressAction()))
            QMetaObject::invokeMethod(grid_.data(), "clickCell", Q_ARG(int, cell_));
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    QPointer<ToggleGrid> grid_;
    int cell_;
};

// The grid as screen readers see it: a group whose children are its cells.
// A cell's interface is made when first asked for, and kept while the grid is.
class ToggleGridAccessible : public QAccessibleWidget {
public:
    // One id per cell, sized from the count at construction; 0 marks a cell whose interface has
    // not been made yet.
    explicit ToggleGridAccessible(ToggleGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Grouping)
        , ids_(static_cast<std::size_t>(grid->count()), 0)
    {
    }
    // Registered cell interfaces are deleted here, so they last as long as the grid's interface
    // does.
    ~ToggleGridAccessible() override
    {
        for (const QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(ids_.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A reference into the mutable vector lets the const child() store the id it has just
        // registered.
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new ToggleCellAccessible(grid(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Matches by registered id, so an interface not made by child() gives -1.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        const auto at = std::find(ids_.begin(), ids_.end(), id);
        return at == ids_.end() ? -1 : static_cast<int>(at - ids_.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Readers pass screen coordinates; between cells cellAt gives -1 and the answer is null.
        const int cell = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
        return cell < 0 ? nullptr : child(cell);
    }
    QAccessibleInterface* focusChild() const override
    {
        return grid()->hasFocus() ? child(grid()->current()) : nullptr;
    }

private:
    ToggleGrid* grid() const { return static_cast<ToggleGrid*>(widget()); }
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* gridAccessible(const QString& key, QObject* object)
{
    // Qt asks the factory for every object; it answers only for the ToggleGrid class name and
    // returns null for everything else.
    if (key == QLatin1String(ToggleGrid::staticMetaObject.className()) && object && object->isWidgetType())
        return new ToggleGridAccessible(static_cast<ToggleGrid*>(object));
    return nullptr;
}

// Reading order: by row (the top edge), then from left to right.
bool readsBefore(const QRect& a, const QRect& b)
{
    // Rows are matched by exact top edge, so cells in one row must share place.y(). For tops 20
    // and 10, the cell at 10 reads first whatever its x.
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}

}  // namespace

// Both edges are rounded and the size is their difference, so neighbours stay touching. At 1.25,
// [0,10) becomes [0,13) and [10,20) becomes [13,25).
QRect scaledRect(const QRect& rect, double factor)
{
    const QPoint topLeft(qRound(rect.left() * factor), qRound(rect.top() * factor));
    const QPoint end(qRound((rect.left() + rect.width()) * factor), qRound((rect.top() + rect.height()) * factor));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

ToggleGrid::ToggleGrid(QWidget* parent, std::vector<Cell> cells, Describer describer, QSize pictureSize)
    : QWidget(parent)
    , cells_(std::move(cells))
    , shown_(cells_.size())
    , on_(cells_.size(), false)
    , describer_(std::move(describer))
    , ownPictureSize_(pictureSize)
    , pictureSize_(pictureSize)
{
    // The static is initialised once per process, on the first grid built, so the factory is
    // installed exactly once.
    static const bool readersKnowGrids = [] {
        QAccessible::installFactory(gridAccessible);
        return true;
    }();
    (void)readersKnowGrids;
    setFocusPolicy(Qt::StrongFocus);
    // Mouse moves without a button held, for the frame under the mouse.
    setMouseTracking(true);
    // current_ starts at the first cell in reading order; with no cells it stays 0.
    std::vector<int> order(cells_.size());
    std::iota(order.begin(), order.end(), 0);
    if (!order.empty())
        current_ = *std::min_element(order.begin(), order.end(), [this](int a, int b) {
            return readsBefore(cells_[static_cast<std::size_t>(a)].place, cells_[static_cast<std::size_t>(b)].place);
        });
    place(1.0);
}

void ToggleGrid::place(double factor)
{
    // A default QRect united with a place gives that place, so bounds grows from the first cell.
    QRect bounds;
    for (const Cell& cell : cells_)
        bounds |= cell.place;
    // Shown rectangles are made relative to the scaled bounds. With bounds left 100 at 1.5, a cell
    // at x 120 shows at 180 - 150 = 30.
    const QRect shownBounds = scaledRect(bounds, factor);
    for (std::size_t i = 0; i < cells_.size(); ++i)
        shown_[i] = scaledRect(cells_[i].place, factor).translated(-shownBounds.topLeft());
    // Cell places are in the parent's coordinates, so the scaled bounds serve directly as the
    // geometry.
    setGeometry(shownBounds);
    update();
}

void ToggleGrid::setScale(double factor)
{
    // At exactly 1.0 the given size is kept as it is; otherwise QSize * double rounds each side.
    pictureSize_ = factor == 1.0 ? ownPictureSize_ : ownPictureSize_ * factor;
    place(factor);
}

int ToggleGrid::cellAt(const QPoint& point) const
{
    // The first cell in index order that contains the point wins; -1 between cells.
    const auto at = std::find_if(shown_.begin(), shown_.end(), [&](const QRect& r) { return r.contains(point); });
    return at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin());
}

QString ToggleGrid::cellName(int cell) const
{
    // Without a name function the caption serves as the name, with '&' removed; a picture-only
    // cell then has an empty name.
    return describer_.name ? describer_.name(cell) : QString(caption(cell)).remove(QLatin1Char('&'));
}

QString ToggleGrid::cellToolTip(int cell) const
{
    return describer_.toolTip ? describer_.toolTip(cell) : QString();
}

void ToggleGrid::setOn(int cell, bool on)
{
    // An unchanged state neither repaints nor announces anything.
    if (on_[static_cast<std::size_t>(cell)] == on)
        return;
    on_[static_cast<std::size_t>(cell)] = on;
    update(cellRect(cell));
    // Program changes are announced to readers too, although they run no handler.
    tellScreenReaders(cell, true);
}

void ToggleGrid::onClick(std::function<void(int cell)> handler)
{
    handler_ = std::move(handler);
}

void ToggleGrid::setCurrent(int cell)
{
    // The old and new current cells are both repainted to move the focus ring. Focus is announced
    // here only while focused, because focusInEvent announces it on gaining focus.
    if (cell == current_ || cell < 0 || cell >= count())
        return;
    update(cellRect(current_));
    current_ = cell;
    update(cellRect(current_));
    if (hasFocus())
        tellScreenReaders(cell, false);
}

void ToggleGrid::focusCurrent()
{
    if (isEnabled())
        setFocus(Qt::ShortcutFocusReason);
}

void ToggleGrid::clickCell(int cell)
{
    if (!isEnabled() || cell < 0 || cell >= count())
        return;
    // The state flips first, so the handler reads the new value through isOn.
    setOn(cell, !isOn(cell));
    // The handler is copied before the call, so the handler can replace it through onClick without
    // destroying the function that is running.
    if (const auto handler = handler_)
        handler(cell);
}

void ToggleGrid::tellScreenReaders(int cell, bool stateChanged)
{
    // With no reader active, no events are built.
    if (!QAccessible::isActive())
        return;
    if (stateChanged) {
        // Only the checked flag is set, telling readers which state changed; setChild names the
        // cell by the same index that child() takes.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(cell);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(cell);
        QAccessible::updateAccessibility(&event);
    }
}

bool ToggleGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        // Asked for where the mouse rests, as a widget of its own would be.
        const auto* help = static_cast<QHelpEvent*>(event);
        const int cell = cellAt(help->pos());
        const QString tip = cell < 0 ? QString() : cellToolTip(cell);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Passing the cell's rectangle lets Qt hide the tip once the mouse leaves that cell.
            QToolTip::showText(help->globalPos(), tip, this, cellRect(cell));
        }
        return true;
    }
    // No move event comes after the mouse leaves, so without this the hover frame would stay
    // drawn.
    case QEvent::Leave:
        setHovered(-1);
        break;
    case QEvent::EnabledChange:
        setHovered(-1);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ToggleGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The ratio picks the icon pixmap drawn for this screen.
    const qreal ratio = devicePixelRatioF();
    const bool enabled = isEnabled();
    const bool focused = hasFocus();
    const QPalette& colours = palette();
    for (int i = 0; i < count(); ++i) {
        const QRect& at = shown_[static_cast<std::size_t>(i)];
        // Cells outside the damaged area are skipped; the update(cellRect) calls elsewhere repaint
        // a single cell.
        if (!event->rect().intersects(at))
            continue;
        const Cell& cell = cells_[static_cast<std::size_t>(i)];
        paintToggle(painter, at, ratio,
                    {isOn(i), enabled, enabled && hovered_ == i, focused && current_ == i, cell.caption, cell.picture,
                     pictureSize_},
                    colours);
    }
}

void ToggleGrid::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so that the arrows on the numeric keypad navigate too.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Navigation keys with a modifier are passed on to QWidget.
        if (modifiers != Qt::NoModifier)
            break;
        // At an edge the key does nothing, rather than leave the grid.
        if (const int next = neighbour(current_, event->key()); next >= 0)
            setCurrent(next);
        // Handled navigation keys are consumed even when no neighbour exists.
        return;
    case Qt::Key_Space:
        // As a button: toggled when Space is let go.
        if (modifiers == Qt::NoModifier && !event->isAutoRepeat())
            spaceDown_ = true;
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ToggleGrid::keyReleaseEvent(QKeyEvent* event)
{
    // A release toggles only after the grid saw the press; focusOutEvent clears spaceDown_, so a
    // press made before focus left does nothing.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && spaceDown_) {
        spaceDown_ = false;
        clickCell(current_);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ToggleGrid::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on a cell is kept; any other press is ignored so that the parent may get
    // it.
    pressed_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    if (pressed_ < 0) {
        event->ignore();
        return;
    }
    // A press only moves the current cell; the toggle waits for the release.
    setCurrent(pressed_);
}

void ToggleGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // pressed_ is cleared whatever the release turns out to be.
    const int pressed = std::exchange(pressed_, -1);
    // A release over another cell, or between cells, cancels the click.
    if (event->button() == Qt::LeftButton && pressed >= 0 && cellAt(event->position().toPoint()) == pressed)
        clickCell(pressed);
}

void ToggleGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking makes this run without a button held, which keeps the hover frame current.
    setHovered(cellAt(event->position().toPoint()));
}

void ToggleGrid::setHovered(int cell)
{
    if (cell == hovered_)
        return;
    // The old hover cell and the new one are each repainted.
    if (hovered_ >= 0)
        update(cellRect(hovered_));
    hovered_ = cell;
    if (hovered_ >= 0)
        update(cellRect(hovered_));
}

void ToggleGrid::focusInEvent(QFocusEvent* event)
{
    update(cellRect(current_));
    // Gaining focus announces the current cell to readers.
    tellScreenReaders(current_, false);
    QWidget::focusInEvent(event);
}

void ToggleGrid::focusOutEvent(QFocusEvent* event)
{
    spaceDown_ = false;
    update(cellRect(current_));
    QWidget::focusOutEvent(event);
}

int ToggleGrid::neighbour(int from, int key) const
{
    // The reading order is rebuilt on each key, from the cells' places at 100 %.
    std::vector<int> ordered(cells_.size());
    std::iota(ordered.begin(), ordered.end(), 0);
    const auto placeOf = [this](int cell) { return cells_[static_cast<std::size_t>(cell)].place; };
    std::sort(ordered.begin(), ordered.end(), [&](int a, int b) { return readsBefore(placeOf(a), placeOf(b)); });
    if (ordered.empty())
        return -1;
    const auto at = std::find(ordered.begin(), ordered.end(), from);
    switch (key) {
    case Qt::Key_Home:
        return ordered.front();
    case Qt::Key_End:
        return ordered.back();
    case Qt::Key_Left:  // to the end of the row above at the start of a row
        return at == ordered.end() || at == ordered.begin() ? -1 : *(at - 1);
    case Qt::Key_Right:
        // Right at the end of a row goes on to the start of the next.
        return at == ordered.end() || at + 1 == ordered.end() ? -1 : *(at + 1);
    default:
        break;
    }
    // Up and Down: the nearest row above or below, and in it the cell whose
    // middle is nearest to this one's (the left one of two as near).
    const bool down = key == Qt::Key_Down;
    const int y = placeOf(from).y();
    int row = -1;
    bool found = false;
    for (const int c : ordered) {
        const int top = placeOf(c).y();
        // Picks the nearest row top strictly beyond this cell's top. With tops 0, 30 and 60 and
        // this cell at 30, Down gives 60 and Up gives 0.
        if (down ? top > y && (!found || top < row) : top < y && (!found || top > row)) {
            row = top;
            found = true;
        }
    }
    if (!found)
        return -1;
    int best = -1;
    const int middle = placeOf(from).center().x();
    // The strict < keeps the earlier cell in reading order on a tie: with middle 50, cells centred
    // at 40 and 60 are both 10 away, and the one at 40 wins.
    for (const int c : ordered)
        if (placeOf(c).y() == row &&
            (best < 0 || std::abs(placeOf(c).center().x() - middle) < std::abs(placeOf(best).center().x() - middle)))
            best = c;
    return best;
}

}  // namespace ui
