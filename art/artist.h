// The painter wrapper every troop picture is drawn with, and the colours all
// groups share.

#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <initializer_list>

#include "art/troop_strips.h"

namespace troop_art {

// Troop pictures are square, this many units a side.
using art::troopPictureSize;

// Colours every group shares.
namespace ink {
const QColor skin(238, 190, 150);
const QColor hair(92, 58, 30);
const QColor steel(170, 180, 196);
const QColor darkSteel(96, 104, 122);
const QColor wood(150, 100, 56);
const QColor leather(96, 62, 34);
const QColor trousers(88, 74, 60);
const QColor boots(58, 42, 30);
const QColor gold(236, 192, 64);
const QColor white(244, 244, 240);
const QColor bone(232, 226, 204);
const QColor black(40, 36, 44);
const QColor red(200, 48, 40);
const QColor eye(30, 24, 24);
}  // namespace ink

// The chosen colour, or the usual one when none was chosen (invalid).
inline QColor either(const QColor& chosen, const QColor& usual)
{
    return chosen.isValid() ? chosen : usual;
}

// What makes a group look like a group: outline, stand and main cloth colour.
struct Palette {
    QColor outline;
    QColor stand;
    QColor cloth;
};

class Artist {
public:
    Artist(QPainter& painter, const Palette& palette)
        : p(painter)
        , pal(palette)
    {
    }

    QPainter& p;
    const Palette& pal;

    // Fills a path with a slightly darker rim so parts stay apart inside the figure.
    void shape(const QPainterPath& path, const QColor& fill, qreal rim = 0.7) const;
    void poly(const QPolygonF& pts, const QColor& fill, qreal rim = 0.7) const;
    void poly(std::initializer_list<QPointF> pts, const QColor& fill, qreal rim = 0.7) const;
    void disc(QPointF c, qreal rx, qreal ry, const QColor& fill, qreal rim = 0.7) const;
    void box(qreal x, qreal y, qreal w, qreal h, const QColor& fill, qreal rim = 0.7, qreal round = 0) const;
    // A round-capped line through the points.
    void line(std::initializer_list<QPointF> pts, qreal width, const QColor& c) const;
    // A line with a darker rim, for limbs and shafts that cross other parts.
    void limb(std::initializer_list<QPointF> pts, qreal width, const QColor& c) const;
    // Strokes a path without filling it.
    void stroke(const QPainterPath& path, qreal width, const QColor& c, Qt::PenCapStyle cap = Qt::RoundCap) const;
    void curve(QPointF a, QPointF ctrl, QPointF b, qreal width, const QColor& c, bool rimmed = true) const;
    // An unfilled thin oval: halo, sling, coiled rope.
    void ring(QPointF c, qreal rx, qreal ry, qreal width, const QColor& col) const;
    void dot(QPointF c, qreal r, const QColor& col) const { disc(c, r, r, col, 0); }
    // Lines through a centre at even angles: wheel spokes, sun rays, snowflakes.
    void spokes(QPointF c, qreal r, int count, qreal width, const QColor& col) const;

    // Runs a drawing that stays inside the given area.
    void clipped(const QPainterPath& area, const std::function<void()>& draw) const;
    // Runs a drawing with the coordinates scaled about an anchor point.
    void scaled(QPointF anchor, qreal factor, const std::function<void()>& draw) const;
    // Runs a drawing mirrored left to right about the picture's middle.
    void mirrored(const std::function<void()>& draw) const;
    // Runs a drawing as it is and mirrored, for left-right pairs.
    void pair(const std::function<void()>& draw) const;
};

// Draws one figure; the stand and the outline are added around it.
using Draw = std::function<void(const Artist&)>;

}  // namespace troop_art
