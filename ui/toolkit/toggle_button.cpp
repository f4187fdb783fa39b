#include "ui/toolkit/toggle_button.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <utility>

namespace ui {
namespace {

struct Face {
    QColor background;
    QColor frame;
    int frameWidth;
};

// Whether the palette is a dark one (the system's dark mode).
bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

// On is the same strong yellow in light and dark mode. Off follows the mode,
// but a button showing a picture keeps a light plate in dark mode too: the
// troop pictures are drawn for a light ground.
Face faceFor(bool on, bool enabled, bool hovered, bool dark, bool picture)
{
    if (on)
        return enabled ? Face{QColor(0xff, 0xd5, 0x4a), QColor(0xb3, 0x47, 0x00), 2}
            : dark     ? Face{QColor(0x6b, 0x5d, 0x2e), QColor(0x7d, 0x5a, 0x36), 2}
                       : Face{QColor(0xf1, 0xe3, 0xb0), QColor(0xc9, 0xa2, 0x7a), 2};
    if (dark && !picture)
        return enabled
            ? Face{QColor(0x3c, 0x3f, 0x41), hovered ? QColor(0x78, 0xa6, 0xe0) : QColor(0x6b, 0x6b, 0x6b), 1}
            : Face{QColor(0x2e, 0x2e, 0x2e), QColor(0x47, 0x47, 0x47), 1};
    if (dark)
        return enabled
            ? Face{QColor(0xd9, 0xd9, 0xd9), hovered ? QColor(0x78, 0xa6, 0xe0) : QColor(0x8a, 0x8a, 0x8a), 1}
            : Face{QColor(0x9a, 0x9a, 0x9a), QColor(0x5e, 0x5e, 0x5e), 1};
    if (!enabled)
        return {QColor(0xec, 0xec, 0xec), QColor(0xc8, 0xc8, 0xc8), 1};
    return {QColor(0xf6, 0xf6, 0xf6), hovered ? QColor(0x5a, 0x8a, 0xc6) : QColor(0xa0, 0xa0, 0xa0), 1};
}

constexpr qreal cornerRadius = 2.0;

// The ring between two rounded rectangles `outer` inset by `from` and by `to`.
QPainterPath ring(const QRectF& outer, qreal from, qreal to)
{
    QPainterPath path;
    path.addRoundedRect(outer.adjusted(from, from, -from, -from), cornerRadius, cornerRadius);
    path.addRoundedRect(outer.adjusted(to, to, -to, -to), cornerRadius - 1, cornerRadius - 1);
    return path;
}

// The rounded frame of a face, transparent inside and outside. Drawn once per
// size, scale and look and then kept: the window's hundred buttons share a
// handful, and an antialiased path is the dearest part of painting one.
QPixmap frameRing(QSize size, qreal ratio, const Face& face)
{
    // The key spelt as its numbers' 16-bit halves: a painted grid asks a
    // hundred times, and formatting the numbers cost more than the look-up.
    const QRgb colour = face.frame.rgba();
    const auto half = [](auto value) { return QChar(static_cast<char16_t>(value & 0xffff)); };
    const QChar parts[] = {QChar(u'⌜'),        half(size.width()), half(size.height()),  half(qRound(ratio * 1000)),
                           half(colour >> 16), half(colour),       half(face.frameWidth)};
    const QString key(parts, std::size(parts));
    QPixmap ring;
    if (QPixmapCache::find(key, &ring))
        return ring;
    ring = QPixmap((QSizeF(size) * ratio).toSize());
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    {
        QPainter painter(&ring);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer(QPointF(0, 0), QSizeF(size));
        QPainterPath frame;
        frame.addRoundedRect(outer, cornerRadius, cornerRadius);
        const qreal w = face.frameWidth;
        frame.addRoundedRect(outer.adjusted(w, w, -w, -w), cornerRadius - 1, cornerRadius - 1);
        painter.fillPath(frame, face.frame);
    }
    QPixmapCache::insert(key, ring);
    return ring;
}

}  // namespace

ToggleButton::ToggleButton(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
    // Repaint on entering and leaving, for the hover frame.
    setAttribute(Qt::WA_Hover);
    // clicked comes after the state has flipped and only from the user.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const auto handler = handler_)
            handler();
    });
}

bool ToggleButton::isOn() const
{
    return isChecked();
}

void ToggleButton::setOn(bool on)
{
    // Qt tells accessibility of every call, a change or not: a character view
    // sets all 99 buttons, many of them to the state they are in.
    if (on == isChecked())
        return;
    // Unchecking a button outside a button group has Qt look through all its
    // siblings for an exclusive one, a window's worth of buttons per call; in
    // a group that is not exclusive it asks the group instead. The button is
    // in the group only for the call, so that its keys work as before.
    if (on || group() != nullptr) {
        setChecked(on);
        return;
    }
    static QPointer<QButtonGroup> uncheckingGroup;
    if (!uncheckingGroup) {
        uncheckingGroup = new QButtonGroup(QCoreApplication::instance());
        uncheckingGroup->setExclusive(false);
    }
    uncheckingGroup->addButton(this);
    setChecked(false);
    uncheckingGroup->removeButton(this);
}

void ToggleButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const bool enabled = isEnabled();
    paintToggle(painter, rect(), devicePixelRatioF(),
                {isChecked(), enabled, enabled && underMouse(), hasFocus(), text(), icon(), iconSize()}, palette());
}

void paintToggle(QPainter& painter, const QRect& place, qreal ratio, const ToggleLook& look, const QPalette& palette)
{
    const bool dark = isDark(palette);
    const bool picture = !look.picture.isNull();
    const Face face = faceFor(look.on, look.enabled, look.hovered, dark, picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(place);
    painter.fillRect(outer.adjusted(1, 1, -1, -1), face.background);

    if (picture) {
        // The icon's picture drawn for this screen's scale, when it has one.
        const QPixmap pixmap =
            look.picture.pixmap(look.pictureSize, ratio, look.enabled ? QIcon::Normal : QIcon::Disabled);
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter.drawPixmap(
            QRect(place.topLeft() + QPoint((place.width() - size.width()) / 2, (place.height() - size.height()) / 2),
                  size),
            pixmap);
    }
    if (!look.caption.isEmpty()) {
        painter.setPen(look.enabled ? (look.on ? QColor(Qt::black) : palette.color(QPalette::ButtonText))
                                    : QColor(0x90, 0x90, 0x90));
        painter.drawText(place, Qt::AlignCenter | Qt::TextShowMnemonic, look.caption);
    }

    // The frame last, so a picture filling the button never hides it. The
    // space outside the rounded corners takes the parent's colour.
    painter.drawPixmap(place.topLeft(), frameRing(place.size(), ratio, face));
    const qreal w = face.frameWidth;

    // Keyboard focus: a ring of its own just inside the frame, so that the
    // face and frame still tell on from off (the style's focus mark tints the
    // whole face, which read as a third state). Two pixels of blue with a
    // white line inside them, drawn over the picture: it shows on a 24-pixel
    // picture, dark or light, as plainly as on a caption.
    if (look.focused) {
        painter.fillPath(ring(outer, w, w + 2), dark ? QColor(0x5e, 0xa8, 0xff) : QColor(0x00, 0x5a, 0xd2));
        painter.fillPath(ring(outer, w + 2, w + 3), Qt::white);
    }
}

void ToggleButton::onClick(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

}  // namespace ui
