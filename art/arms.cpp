/*
 * Draws held weapons, bows and shields. weapon moves the painter to the tip and turns it so that
 * the grip lies on local +y at the grip-to-tip distance. It then draws one head shape per Arm
 * value in that frame and restores the painter. bow and shield draw straight in picture
 * coordinates: bow mirrors its offsets by dir, and shield draws each shape around its centre.
 */
#include "art/arms.h"

#include <QPainterPath>
#include <QRectF>
#include <QtMath>

#include <cmath>

namespace troop_art {

// The head is drawn in a local frame with the tip at the origin and the shaft
// running down +y.
void weapon(const Artist& a, QPointF grip, QPointF tip, Arm kind, const QColor& accent)
{
    // len is the grip-to-tip distance. Shafts and hilts run to len plus an overhang, so they stick
    // out past the grip.
    const QPointF d = grip - tip;
    const qreal len = std::hypot(d.x(), d.y());
    a.p.save();
    a.p.translate(tip);
    // Turning by atan2(-dx, dy) maps local +y onto the tip-to-grip vector. A grip straight below
    // the tip, such as (17.2,13.4) with tip (17.2,1.6), gives angle 0 and len 11.8.
    a.p.rotate(qRadiansToDegrees(std::atan2(-d.x(), d.y())));
    // An invalid accent falls back to steel for metal and to wood for the handle.
    const QColor metal = either(accent, ink::steel);
    const QColor handle = either(accent, ink::wood);  // club and trident shaft
    // A shaft runs from just below the head (from) to overhang past the grip, so the head covers
    // its upper end.
    const auto shaft = [&](qreal from, qreal overhang, qreal w, const QColor& c) {
        a.limb({{0, from}, {0, len + overhang}}, w, c);
    };
    switch (kind) {
    case Arm::Sword:
    case Arm::Greatsword:
    case Arm::Dagger: {
        const qreal w = kind == Arm::Greatsword ? 1.3 : 0.9;
        // The guard sits a fixed distance before the grip. For the grip (16.8,12.8) and tip
        // (20.6,2.4), len is about 11.07, so a sword's guard is at about 9.47.
        const qreal guard = len - (kind == Arm::Greatsword ? 2.4 : 1.6);
        const qreal cross = kind == Arm::Dagger ? 1.2 : 2.2;
        // The blade comes to a point at the tip and reaches its full half-width w at 1.6.
        a.poly({{0, 0}, {w, 1.6}, {w, guard}, {-w, guard}, {-w, 1.6}}, metal, 0.6);
        a.limb({{0, guard}, {0, len + 1.2}}, 1.0, ink::leather);
        a.limb({{-cross, guard}, {cross, guard}}, 0.9, kind == Arm::Dagger ? ink::darkSteel : ink::gold);
        break;
    }
    case Arm::Cutlass: {
        QPainterPath blade(QPointF(0, 0));
        // Both edges bow toward +x from the tip to the guard at len-1.4, which gives a curved
        // blade.
        blade.quadTo(2.4, len * 0.5, 1.2, len - 1.4);
        blade.lineTo(-0.9, len - 1.4);
        blade.quadTo(0.4, len * 0.5, 0, 0);
        a.shape(blade, metal, 0.6);
        a.limb({{0.2, len - 1.4}, {0.2, len + 1.0}}, 1.0, ink::leather);
        // The knuckle bow is unrimmed so that it stays thin beside the grip.
        a.curve({-1.5, len - 1.4}, {-1.8, len + 1.0}, {0.2, len + 1.2}, 0.7, ink::gold, false);
        a.line({{-1.6, len - 1.4}, {1.9, len - 1.4}}, 0.9, ink::gold);
        break;
    }
    case Arm::Spear:
    case Arm::Javelin:
        shaft(2.0, kind == Arm::Spear ? 2.5 : 1.5, kind == Arm::Spear ? 1.1 : 0.8, ink::wood);
        if (kind == Arm::Spear)
            a.poly({{0, 0}, {1.3, 2.2}, {0, 3.7}, {-1.3, 2.2}}, metal, 0.6);
        else
            a.poly({{0, 0}, {0.9, 2.2}, {-0.9, 2.2}}, metal, 0.5);
        break;
    case Arm::Lance:
        // The lance shaft starts at 7, under the long head, which reaches 7.5.
        shaft(7.0, 2.5, 1.4, ink::wood);
        a.poly({{0, 0}, {1.5, 7.5}, {-1.5, 7.5}}, metal, 0.6);
        a.disc({0, 7.6}, 2.2, 0.8, ink::darkSteel, 0.5);
        // The white pennon points to local -x, beside the head.
        a.poly({{-0.6, 2.5}, {-4.6, 3.8}, {-0.6, 5.2}}, ink::white, 0.5);
        break;
    case Arm::Halberd:
        shaft(2.0, 2.0, 1.1, ink::wood);
        a.poly({{0, 0}, {0.9, 2.5}, {-0.9, 2.5}}, ink::steel, 0.5);
        // The axe blade sits on local +x and the back spike on -x.
        a.poly({{0.4, 2.6}, {3.6, 1.6}, {4.0, 4.4}, {3.6, 7.2}, {0.4, 5.8}}, ink::steel, 0.6);
        a.poly({{-0.4, 3.4}, {-2.6, 4.8}, {-0.4, 5.4}}, ink::steel, 0.5);
        break;
    case Arm::Axe: {
        // The axe shaft starts right at the tip, under the blade path drawn next.
        shaft(0.0, 1.2, 1.2, ink::wood);
        QPainterPath blade(QPointF(0.4, 0.8));
        blade.lineTo(3.0, -0.8);
        blade.quadTo(4.6, 2.4, 3.0, 5.6);
        blade.lineTo(0.4, 4.0);
        blade.closeSubpath();
        a.shape(blade, metal, 0.6);
        break;
    }
    case Arm::Hammer:
        shaft(1.0, 1.2, 1.2, ink::wood);
        a.box(-3.0, 0.2, 6.0, 3.4, ink::steel, 0.6, 0.6);
        a.line({{-1.2, 0.8}, {-1.2, 3.0}}, 0.6, ink::darkSteel);
        break;
    case Arm::Mace:
        shaft(1.5, 1.2, 1.1, ink::wood);
        // The flanges go in before the ball so that the disc covers their inner ends.
        for (int s : {-1, 1})
            a.poly({{s * 1.4, 0.3}, {s * 2.8, 1.7}, {s * 1.4, 3.0}}, ink::steel, 0.5);
        a.disc({0, 1.7}, 1.7, 1.8, ink::steel, 0.6);
        break;
    case Arm::Club: {
        QPainterPath club;
        club.moveTo(-1.9, 1.5);
        // The arc runs from the left of a radius-1.9 circle over its top to the right, so the knob
        // is round at the tip. The path then narrows to 1.4 wide past the grip.
        club.arcTo(QRectF(-1.9, -0.4, 3.8, 3.8), 180, -180);
        club.lineTo(0.7, len + 1.2);
        club.lineTo(-0.7, len + 1.2);
        club.closeSubpath();
        a.shape(club, handle, 0.7);
        break;
    }
    case Arm::Trident:
        shaft(3.5, 2.0, 1.1, handle);
        a.line({{-2.2, 3.5}, {2.2, 3.5}}, 1.0, metal.darker(110));
        // The middle prong reaches the tip. The side prongs stop 0.8 short.
        for (int s : {-1, 0, 1})
            a.limb({{s * 2.0, 3.5}, {s * 2.0, s == 0 ? 0.0 : 0.8}}, 0.7, metal);
        break;
    case Arm::Harpoon:
        shaft(2.0, 2.0, 1.0, ink::wood);
        a.poly({{0, 0}, {1.7, 3.2}, {0, 2.3}, {-1.7, 3.2}}, ink::steel, 0.5);
        break;
    case Arm::Staff:
    case Arm::SkullStaff:
        shaft(1.5, 2.0, 1.1, ink::wood);
        if (kind == Arm::Staff) {
            // A lighter unrimmed halo sits under the orb, and a white highlight goes on top.
            a.disc({0, 1.2}, 2.2, 2.2, metal.lighter(130), 0);
            a.disc({0, 1.2}, 1.6, 1.6, metal, 0.5);
            a.dot({-0.5, 0.7}, 0.5, ink::white);
        } else {
            a.disc({0, 1.2}, 1.9, 1.8, ink::bone, 0.6);
            for (int s : {-1, 1})
                a.dot({s * 0.75, 1.2}, 0.5, metal);
        }
        break;
    case Arm::CrossStaff:
        shaft(0.0, 1.5, 1.0, ink::gold);
        a.limb({{-2.0, 2.2}, {2.0, 2.2}}, 1.1, ink::gold);
        break;
    case Arm::Banner:
        shaft(0.8, 1.5, 1.0, ink::wood);
        // The cloth takes the metal colour, so an accent recolours it.
        a.box(0.5, 0.8, 6.0, 5.2, metal, 0.6);
        a.poly({{3.5, 1.8}, {5.0, 3.4}, {3.5, 5.0}, {2.0, 3.4}}, ink::gold, 0.4);
        a.dot({0, 0.5}, 0.8, ink::gold);
        break;
    case Arm::Oar:
        shaft(3.0, 1.0, 1.1, ink::wood);
        a.box(-1.4, 0.0, 2.8, 5.5, ink::wood.lighter(115), 0.6, 1.2);
        break;
    case Arm::Quarterstaff:
        // The quarterstaff is drawn directly and reaches 6 past the grip, which is longer than any
        // shaft overhang.
        a.limb({{0, 0}, {0, len + 6.0}}, 1.2, ink::wood);
        a.line({{0, 0}, {0, 1.2}}, 1.3, ink::darkSteel);
        break;
    }
    // Restoring is required, or every later part of the picture would stay moved and rotated.
    a.p.restore();
}

void bow(const Artist& a, QPointF hand, qreal height, int dir, QPointF draw)
{
    // h is half the height. For an archer's hand (6.2,12), height 12 and dir -1, the limb ends are
    // (7.4,6) and (7.4,18).
    const qreal h = height / 2;
    const QPointF top(hand.x() - dir * 1.2, hand.y() - h), bottom(hand.x() - dir * 1.2, hand.y() + h);
    // The string runs from the top end through the draw point to the bottom end, which gives a V
    // pulled toward the drawing hand.
    a.line({top, draw, bottom}, 0.6, QColor(230, 230, 220));
    // The arrow runs from the draw point to 3 units past the bow hand, where the head sits.
    a.line({draw, {hand.x() + dir * 3.0, hand.y()}}, 0.8, ink::wood.lighter(120));
    a.poly({{hand.x() + dir * 3.8, hand.y()},
            {hand.x() + dir * 2.6, hand.y() - 0.9},
            {hand.x() + dir * 2.6, hand.y() + 0.9}},
           ink::steel, 0.4);
    QPainterPath limbs(top);
    // Both control points lie 2.6 out in dir, so the limbs bow toward dir.
    limbs.cubicTo(QPointF(hand.x() + dir * 2.6, hand.y() - h * 0.6), QPointF(hand.x() + dir * 2.6, hand.y() + h * 0.6),
                  bottom);
    // A wide leather stroke under a narrower wood stroke shows as a dark rim along the limbs.
    a.stroke(limbs, 1.9, ink::leather);
    a.stroke(limbs, 1.1, ink::wood.lighter(110));
}

void shield(const Artist& a, QPointF c, Shield s, const QColor& face, const QColor& emblem)
{
    switch (s) {
    case Shield::Round:
    case Shield::Buckler: {
        // The buckler is smaller. A rimmed dark steel disc, a face 0.8 smaller and a central boss
        // are stacked in that order.
        const qreal r = s == Shield::Round ? 3.4 : 2.3;
        a.disc(c, r, r, ink::darkSteel, 0.6);
        a.disc(c, r - 0.8, r - 0.8, face, 0);
        a.disc(c, 0.9, 0.9, emblem, 0.5);
        break;
    }
    case Shield::Kite: {
        // A straight top edge 6.4 wide sits at 4 above the centre, and two cubics meet in a point
        // 5.2 below it.
        QPainterPath path(QPointF(c.x() - 3.2, c.y() - 4.0));
        path.lineTo(c.x() + 3.2, c.y() - 4.0);
        path.cubicTo(c.x() + 3.4, c.y() + 0.5, c.x() + 1.5, c.y() + 3.0, c.x(), c.y() + 5.2);
        path.cubicTo(c.x() - 1.5, c.y() + 3.0, c.x() - 3.4, c.y() + 0.5, c.x() - 3.2, c.y() - 4.0);
        a.shape(path, face, 0.9);
        a.line({{c.x(), c.y() - 3.3}, {c.x(), c.y() + 3.6}}, 1.1, emblem);
        a.line({{c.x() - 2.4, c.y() - 1.4}, {c.x() + 2.4, c.y() - 1.4}}, 1.1, emblem);
        break;
    }
    case Shield::Tower:
        a.box(c.x() - 3.6, c.y() - 5.8, 7.2, 11.6, face, 0.9, 1.0);
        // A lighter unrimmed panel, inset by 1 on each side, gives the face a raised border.
        a.box(c.x() - 2.6, c.y() - 4.8, 5.2, 9.6, face.lighter(115), 0.0, 0.6);
        a.poly({{c.x(), c.y() - 2.6}, {c.x() + 1.8, c.y()}, {c.x(), c.y() + 2.6}, {c.x() - 1.8, c.y()}}, emblem, 0.5);
        break;
    }
}

}  // namespace troop_art
