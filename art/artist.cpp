/*
 * Implements Artist on the shared QPainter. Each filled shape builds a QPainterPath and passes it
 * to shape, which sets the pen and brush on every call, so no earlier call's pen or brush carries
 * over. The stroking helpers clear the brush before they draw. clipped, scaled and mirrored wrap a
 * drawing in save and restore, so their clip or transform ends with the drawing.
 */
#include "art/artist.h"

#include <QList>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <numbers>

namespace troop_art {

void Artist::shape(const QPainterPath& path, const QColor& fill, qreal rim) const
{
    // The rim is the fill darkened by factor 170. A rim of zero or less removes the outline.
    if (rim > 0)
        p.setPen(QPen(fill.darker(170), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

void Artist::poly(const QPolygonF& pts, const QColor& fill, qreal rim) const
{
    QPainterPath path;
    path.addPolygon(pts);
    // Closing makes the rim join the last point back to the first.
    path.closeSubpath();
    shape(path, fill, rim);
}

void Artist::poly(std::initializer_list<QPointF> pts, const QColor& fill, qreal rim) const
{
    poly(QPolygonF(QList<QPointF>(pts)), fill, rim);
}

void Artist::disc(QPointF c, qreal rx, qreal ry, const QColor& fill, qreal rim) const
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    shape(path, fill, rim);
}

void Artist::box(qreal x, qreal y, qreal w, qreal h, const QColor& fill, qreal rim, qreal round) const
{
    QPainterPath path;
    // The default round of 0 gives square corners.
    path.addRoundedRect(QRectF(x, y, w, h), round, round);
    shape(path, fill, rim);
}

void Artist::line(std::initializer_list<QPointF> pts, qreal width, const QColor& c) const
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Clearing the brush keeps the polyline from being filled as a polygon.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(QList<QPointF>(pts)));
}

void Artist::limb(std::initializer_list<QPointF> pts, qreal width, const QColor& c) const
{
    // The wider dark stroke goes first, so 0.45 of it shows on each side of the coloured stroke.
    line(pts, width + 0.9, c.darker(170));
    line(pts, width, c);
}

void Artist::stroke(const QPainterPath& path, qreal width, const QColor& c, Qt::PenCapStyle cap) const
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, cap));
    p.drawPath(path);
}

void Artist::curve(QPointF a, QPointF ctrl, QPointF b, qreal width, const QColor& c, bool rimmed) const
{
    QPainterPath path(a);
    path.quadTo(ctrl, b);
    // The rim works like the one in limb, with a 0.9 wider darker stroke under the colour.
    if (rimmed)
        stroke(path, width + 0.9, c.darker(170));
    stroke(path, width, c);
}

void Artist::ring(QPointF c, qreal rx, qreal ry, qreal width, const QColor& col) const
{
    p.setPen(QPen(col, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rx, ry);
}

void Artist::spokes(QPointF c, qreal r, int count, qreal width, const QColor& col) const
{
    for (int i = 0; i < count; ++i) {
        // Angles cover only 0 to π, because each line passes through the centre and reaches both
        // ways. A count of 4 steps by 45 degrees and gives eight rays, and a count of 0 draws
        // nothing.
        const qreal ang = std::numbers::pi * i / count;
        const QPointF d(r * std::cos(ang), r * std::sin(ang));
        line({c - d, c + d}, width, col);
    }
}

void Artist::clipped(const QPainterPath& area, const std::function<void()>& draw) const
{
    p.save();
    // The clip replaces the current clip path until restore.
    p.setClipPath(area);
    draw();
    p.restore();
}

void Artist::scaled(QPointF anchor, qreal factor, const std::function<void()>& draw) const
{
    p.save();
    // The drawing is moved to the anchor, scaled, then moved back, so the anchor stays fixed. With
    // factor 0.5 and anchor (12,20), the point (12,10) lands on (12,15).
    p.translate(anchor);
    p.scale(factor, factor);
    p.translate(-anchor);
    draw();
    p.restore();
}

void Artist::mirrored(const std::function<void()>& draw) const
{
    p.save();
    // The mapping is x to troopPictureSize minus x, so mirroring twice returns to the start.
    p.translate(troopPictureSize, 0);
    p.scale(-1, 1);
    draw();
    p.restore();
}

void Artist::pair(const std::function<void()>& draw) const
{
    // draw runs twice, so its captures must still be valid for the mirrored pass.
    draw();
    mirrored(draw);
}

}  // namespace troop_art
