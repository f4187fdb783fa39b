/*
 * Draws animal parts and whole animals by calling the Artist helpers with fixed coordinates in
 * picture units, with bodies facing right. Each function paints its parts back to front, because
 * later paint covers earlier paint. horse and wolf build whole animals from legs, body, neck and
 * head. beastBody puts a body over the legs from fourLegs, and the beast figures reuse it. wing
 * builds one closed path and fills it once.
 */
#include "art/animals.h"

#include <QPainterPath>

namespace troop_art {

void wing(const Artist& a, QPointF root, QPointF tip, int dir, const QColor& c, bool feathered)
{
    const qreal dx = tip.x() - root.x();
    const qreal dy = tip.y() - root.y();
    QPainterPath path(root);
    // The upper edge bulges, because its control point sits near the root in x but near the tip in
    // y.
    path.quadTo(root.x() + dx * 0.2, tip.y() - dy * 0.05, tip.x(), tip.y());
    const int points = feathered ? 4 : 3;
    for (int i = 1; i <= points; ++i) {
        const qreal t = static_cast<qreal>(i) / points;
        // Lower edge points step from the tip back 0.75 of the span in x and down to 2.5 below the
        // root. For root (11,9), tip (0.8,3) and four points, the last edge point is (8.45,11.5).
        const QPointF edge(tip.x() - dx * 0.75 * t, tip.y() + (root.y() + 2.5 - tip.y()) * t);
        // Each notch sits beside its edge point, shifted against dir and raised. Feathered wings
        // use smaller offsets.
        const QPointF notch(edge.x() - dir * (feathered ? 0.4 : 1.8) + dx * 0.12, edge.y() - (feathered ? 0.9 : 1.6));
        // Feathered wings curve through a control point just past each edge point, which gives
        // round scallops. Leathery wings curve through the notch, which gives sharp points.
        path.quadTo(feathered ? QPointF(edge.x() + dir * 0.4, edge.y() + 0.5) : notch, edge);
        // The last edge point gets no notch, because the path then runs straight back to just
        // below the root.
        if (i < points)
            path.lineTo(notch);
    }
    path.lineTo(root.x(), root.y() + 2.0);
    path.closeSubpath();
    a.shape(path, c, 0.8);
    // Only leathery wings get a darker spar from the root to the tip.
    if (!feathered)
        a.line({root, tip}, 0.9, c.darker(150));
}

void fourLegs(const Artist& a, const std::vector<qreal>& xs, qreal top, qreal bottom, qreal width, const QColor& c,
              const QColor& feet)
{
    int i = 0;
    for (qreal lx : xs) {
        // The counter runs for every entry, so entries 0, 2, … are darker. With four x positions,
        // the first and third legs are darker.
        const QColor leg = (i++ % 2 == 0) ? c.darker(125) : c;  // far legs a shade darker
        // The leg stops one unit short of bottom, and the foot segment fills the gap.
        a.limb({{lx, top}, {lx, bottom - 1.0}}, width, leg);
        // With an invalid feet colour, the last unit below each leg stays empty.
        if (feet.isValid())
            a.limb({{lx, bottom - 1.0}, {lx + 0.3, bottom}}, width, feet);
    }
}

void horse(const Artist& a, const QColor& coat, const QColor& mane, const QColor& barding)
{
    // The legs are drawn first so that the body disc covers their tops.
    fourLegs(a, {6.0, 7.4, 14.6, 16.0}, 15.0, 21.0, 1.6, coat, ink::boots);
    a.curve({4.4, 12.8}, {2.0, 14.0}, {2.4, 18.4}, 1.6, mane);
    a.disc({10.4, 14.0}, 6.6, 3.4, coat);
    a.poly({{13.6, 12.8}, {16.6, 7.6}, {19.2, 8.4}, {17.6, 14.6}}, coat);
    QPainterPath head(QPointF(16.6, 7.2));
    head.lineTo(18.4, 6.2);
    head.lineTo(22.2, 10.4);
    head.quadTo(22.4, 12.2, 20.6, 12.0);
    head.lineTo(17.4, 10.2);
    head.closeSubpath();
    a.shape(head, coat);
    a.poly({{17.4, 6.8}, {17.6, 4.8}, {18.7, 6.4}}, coat, 0.5);
    a.line({{16.6, 6.6}, {14.0, 11.8}}, 1.4, mane);
    a.dot({19.0, 8.6}, 0.55, ink::eye);
    if (barding.isValid()) {
        QPainterPath cloth(QPointF(4.6, 11.8));
        cloth.lineTo(16.4, 11.2);
        cloth.lineTo(16.8, 17.4);
        // Four scallops hang from the lower edge, each 3 units further left. They end at x 13.8,
        // 10.8, 7.8 and 4.8 before the edge returns to (4.6,16.8).
        for (int i = 0; i < 4; ++i)
            cloth.quadTo(15.3 - i * 3.0, 18.8, 13.8 - i * 3.0, 17.4);
        cloth.lineTo(4.6, 16.8);
        cloth.closeSubpath();
        a.shape(cloth, barding);
        a.line({{4.8, 13.0}, {16.6, 12.4}}, 0.8, ink::gold);
        // The steel plate lies over the face drawn above, which is why it comes last.
        a.poly({{17.8, 7.4}, {19.0, 6.8}, {21.6, 10.0}, {20.6, 10.8}}, ink::steel, 0.5);
    }
}

void beastBody(const Artist& a, const Beast& b)
{
    // The legs start at the body's centre height and end at ground level 21.0, so the disc drawn
    // next hides their upper half.
    fourLegs(a, b.legs, b.body.y(), 21.0, b.legWidth, b.coat, b.feet);
    a.disc(b.body, b.rx, b.ry, b.coat);
}

void wolf(const Artist& a, const QColor& coat)
{
    // The tail is drawn before the body so that its root stays hidden.
    a.curve({5.0, 12.6}, {1.4, 13.6}, {2.0, 18.0}, 2.6, coat);
    // Body centre, radii, leg x positions, leg width, coat and a darker feet colour, in Beast
    // field order.
    beastBody(a, {{10.5, 14.4}, 6.4, 3.0, {6.2, 7.6, 14.0, 15.6}, 1.5, coat, coat.darker(140)});
    a.poly({{13.6, 12.0}, {16.4, 9.4}, {18.6, 10.4}, {17.4, 14.8}}, coat);
    a.disc({18.4, 10.2}, 2.4, 2.2, coat);
    a.poly({{19.0, 8.8}, {23.0, 10.8}, {22.6, 11.8}, {19.2, 12.2}}, coat);
    a.line({{19.8, 11.9}, {22.2, 11.6}}, 0.6, coat.lighter(140));
    for (qreal ex : {16.4, 18.0})
        a.poly({{ex, 8.6}, {ex + 0.5, 4.8}, {ex + 1.8, 8.2}}, coat, 0.5);
    a.dot({19.4, 9.6}, 0.55, QColor(230, 200, 40));
    a.dot({22.8, 11.0}, 0.5, ink::eye);
}

}  // namespace troop_art
