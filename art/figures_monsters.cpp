/*
 * Builds the monster and undead entries as a list of Draw lambdas, each painting one figure onto
 * an Artist from basic shapes and from the shared person, weapon, shield and wing helpers. No
 * lambda captures anything, so the entries share no state. Within a lambda the calls run in order,
 * and that order decides which part is laid over which.
 */
#include "art/figures.h"

#include "art/animals.h"
#include "art/arms.h"
#include "art/people.h"

#include <QColor>
#include <QPainterPath>

namespace troop_art {

// Monsters and the undead.
std::vector<Draw> monsters()
{
    return {
        [](const Artist& a) {  // golem
            const QColor stone(150, 140, 130);
            // Two legs at x 8.0 and 13.0. Each is 3.4 wide, which leaves a 1.6 gap between them
            // (8.0 + 3.4 = 11.4, up to 13.0).
            for (qreal lx : {8.0, 13.0})
                a.box(lx, 15.0, 3.4, 6.0, stone.darker(115), 0.8, 0.6);
            // The arms are drawn before the body box (6.6 to 17.4), so the body covers their
            // overlap: the left arm runs 3.4 to 7.0 and the right arm starts at 17.2.
            for (qreal ax : {3.4, 17.2})
                a.box(ax, 7.8, 3.6, 9.0, stone.darker(110), 0.8, 1.0);
            a.box(6.6, 6.6, 10.8, 9.8, stone, 0.8, 1.2);
            a.box(9.2, 2.0, 5.6, 5.0, stone.lighter(110), 0.8, 1.0);
            // The eye band and the chest gem below share one cyan colour, so the two glowing parts
            // match.
            a.line({{10.4, 4.4}, {13.6, 4.4}}, 1.0, QColor(80, 220, 255));
            a.line({{8.6, 9.0}, {10.4, 11.4}, {9.6, 13.4}}, 0.6, stone.darker(160));
            a.poly({{12.0, 9.6}, {13.4, 11.4}, {12.0, 13.2}, {10.6, 11.4}}, QColor(80, 220, 255), 0.4);
        },
        [](const Artist& a) {  // slime
            const QColor goo(90, 200, 70);
            // Two cubics run from the left foot over a peak at (12.0, 5.0) to the right foot.
            // closeSubpath then joins the feet, giving the blob a flat base at y 20.4.
            QPainterPath blob(QPointF(3.0, 20.4));
            blob.cubicTo(2.0, 14.0, 7.0, 5.0, 12.0, 5.0);
            blob.cubicTo(17.0, 5.0, 22.0, 14.0, 21.0, 20.4);
            blob.closeSubpath();
            a.shape(blob, goo, 0.9);
            a.disc({8.6, 9.6}, 1.4, 2.2, goo.lighter(150), 0);
            // Each eye is a white disc with a pupil nudged 0.3 right and 0.4 down of its centre.
            for (qreal ex : {9.6, 14.4}) {
                a.disc({ex, 13.0}, 1.5, 1.9, ink::white, 0.5);
                a.dot({ex + 0.3, 13.4}, 0.8, ink::eye);
            }
            a.curve({10.0, 17.0}, {12.0, 18.6}, {14.0, 17.0}, 0.8, goo.darker(170), false);
        },
        [](const Artist& a) {  // skeleton
            // A local helper that gives every bone the same width and colour. It captures the
            // artist by reference.
            const auto bone = [&](QPointF p1, QPointF p2) { a.limb({p1, p2}, 1.1, ink::bone); };
            bone({10.4, 15.0}, {10.0, 20.8});
            bone({13.6, 15.0}, {14.0, 20.8});
            // The spine is stroked twice, wide and dark and then narrow in bone colour, so it
            // shows a dark outline.
            a.line({{12.0, 8.6}, {12.0, 15.0}}, 1.2, ink::bone.darker(150));
            a.line({{12.0, 8.6}, {12.0, 15.0}}, 0.6, ink::bone);
            // Each rib sits 1.6 lower and pulls in 0.3 at each end. For i = 2 the rib spans x 9.8
            // to 14.2 at y 12.8, so the lowest rib is the narrowest.
            for (int i = 0; i < 3; ++i)
                a.curve({9.2 + i * 0.3, 9.6 + i * 1.6}, {12.0, 8.6 + i * 1.6}, {14.8 - i * 0.3, 9.6 + i * 1.6}, 0.7,
                        ink::bone);
            a.disc({12.0, 15.0}, 2.4, 1.0, ink::bone, 0.6);
            // The arms end near the sword hilt at (17.0, 12.4) and the buckler at (6.4, 14.4).
            bone({9.4, 9.0}, {7.2, 14.0});
            bone({14.6, 9.0}, {17.0, 11.8});
            weapon(a, {17.0, 12.4}, {20.2, 3.6}, Arm::Sword, QColor(170, 150, 120));
            shield(a, {6.4, 14.4}, Shield::Buckler, QColor(120, 90, 60), ink::darkSteel);
            // The skull comes after the weapon and shield, so neither can cover the face.
            a.disc({12.0, 5.4}, 2.9, 2.8, ink::bone);
            for (qreal ex : {10.9, 13.1})
                a.dot({ex, 5.4}, 0.8, ink::eye);
            a.line({{11.0, 7.6}, {13.0, 7.6}}, 0.6, ink::eye);
        },
        [](const Artist& a) {  // ghost
            // An alpha of 235 leaves the sheet slightly see-through.
            const QColor sheet(220, 236, 250, 235);
            QPainterPath path(QPointF(5.6, 19.6));
            path.cubicTo(4.0, 12.0, 6.0, 2.6, 12.0, 2.6);
            path.cubicTo(18.0, 2.6, 20.0, 12.0, 18.4, 19.6);
            // Four scallops run leftward along the hem, 3.2 apart, with control points alternating
            // between y 16.8 and 18.0. For i = 0 the scallop goes from (18.4, 19.6) via (17.0,
            // 16.8) to (15.4, 19.6). The last one ends at x 5.8 before closeSubpath returns to the
            // start.
            for (int i = 0; i < 4; ++i)
                path.quadTo(17.0 - i * 3.2, 16.8 + (i % 2) * 1.2, 15.4 - i * 3.2, 19.6);
            path.closeSubpath();
            // The raised arms are drawn before the body so the sheet covers their roots. For s =
            // -1 the arm runs from (7.4, 10.6) to (3.6, 7.6).
            for (int s : {-1, 1})
                a.limb({{12.0 + s * 4.6, 10.6}, {12.0 + s * 8.4, 7.6}}, 2.0, sheet);
            a.shape(path, sheet, 0.9);
            for (qreal ex : {10.0, 14.0})
                a.disc({ex, 8.4}, 1.1, 1.6, ink::eye, 0);
            a.disc({12.0, 12.4}, 1.2, 1.6, ink::eye, 0);
        },
        [](const Artist& a) {  // demon
            const QColor hide(200, 50, 50);
            a.pair([&] { wing(a, {10.6, 9.6}, {1.0, 2.6}, -1, QColor(110, 30, 40), false); });
            a.curve({13.6, 16.4}, {19.0, 20.0}, {20.6, 16.4}, 0.9, hide);
            // Reuses the soldier figure with a horned hat and a bare torso, then recolours its
            // skin red before drawing.
            Person m = withHands(soldier(Hat::Horned, Torso::Bare), {7.6, 14.8}, {16.4, 12.8});
            m.skin = hide;
            drawPerson(a, m);
            // A dark cap is laid over the head that drawPerson has just painted.
            a.shape(dome({12.0, 6.0}, 2.9, 0.0), QColor(40, 30, 30), 0.4);
            for (qreal ex : {11.0, 13.0})
                a.dot({ex, 6.4}, 0.55, QColor(255, 230, 60));
            weapon(a, {16.4, 14.0}, {17.4, 1.4}, Arm::Trident, ink::black);
        },
        [](const Artist& a) {  // lizardman
            const QColor scales(80, 170, 80);
            // The tail goes first so the body drawn by drawPerson covers its root.
            a.curve({13.0, 15.6}, {18.4, 18.0}, {21.6, 20.0}, 2.0, scales);
            Person m = withHands(soldier(Hat::Bald, Torso::Bare), {7.4, 13.6}, {16.6, 12.6});
            m.skin = scales;
            drawPerson(a, m);
            a.poly({{12.6, 4.4}, {16.6, 5.6}, {16.2, 7.4}, {12.8, 7.6}}, scales, 0.6);
            a.dot({13.0, 5.0}, 0.6, QColor(240, 200, 40));
            a.box(10.6, 9.6, 2.8, 5.0, QColor(220, 210, 120), 0, 1.2);
            weapon(a, {16.6, 13.2}, {16.6, 1.0}, Arm::Spear);
            shield(a, {6.6, 13.6}, Shield::Round, QColor(150, 110, 60), ink::bone);
        },
        [](const Artist& a) {  // troll
            // The whole troll is drawn inside the lambda passed to scaled, around (12.0, 21.0)
            // with 1.06.
            a.scaled({12.0, 21.0}, 1.06, [&] {
                Person m = withHands(soldier(Hat::Bald, Torso::Bare), {7.0, 16.2}, {17.6, 14.6});
                m.skin = QColor(110, 140, 150);
                drawPerson(a, m);
                a.disc({12.8, 7.0}, 1.2, 0.9, QColor(90, 120, 130));
                a.dot({11.0, 5.4}, 0.55, QColor(250, 220, 40));
                a.dot({13.0, 5.4}, 0.55, QColor(250, 220, 40));
                a.line({{11.2, 8.0}, {11.0, 7.0}}, 0.6, ink::bone);
                // The club is held in the left hand at (7.0, 16.2).
                weapon(a, {7.0, 17.0}, {3.0, 3.6}, Arm::Club, QColor(120, 90, 60));
                // Repaints the left hand over the club in the troll's own skin colour, because
                // handOnTop would use ink::skin.
                a.dot({7.0, 16.2}, 1.0, QColor(110, 140, 150));
            });
        },
        [](const Artist& a) {  // sea serpent
            const QColor scales(40, 120, 170);
            for (qreal cx : {5.6, 12.6}) {
                // Two arches, at cx 5.6 and 12.6, each spanning cx ± 3.0 at the waterline. Each is
                // stroked dark and wide and then lighter and narrower, which gives an outline.
                // FlatCap keeps the ends square.
                QPainterPath coil(QPointF(cx - 3.0, 18.6));
                coil.cubicTo(cx - 3.0, 10.8, cx + 3.0, 10.8, cx + 3.0, 18.6);
                a.stroke(coil, 3.6, scales.darker(170), Qt::FlatCap);
                a.stroke(coil, 2.6, scales, Qt::FlatCap);
            }
            a.curve({18.6, 18.8}, {18.0, 10.0}, {17.6, 7.0}, 2.8, scales);
            a.poly({{14.6, 5.4}, {17.2, 3.0}, {22.8, 5.0}, {22.6, 7.4}, {17.6, 8.6}}, scales);
            a.poly({{15.0, 4.2}, {14.4, 1.2}, {17.0, 3.0}}, QColor(230, 160, 60), 0.5);
            a.line({{19.8, 7.2}, {22.4, 6.4}}, 0.6, ink::eye);
            a.dot({18.6, 4.8}, 0.6, QColor(250, 220, 40));
            // Three wave crests at x 2.0, 9.0 and 16.0 along the bottom edge.
            for (int i = 0; i < 3; ++i)
                a.curve({2.0 + i * 7.0, 19.6}, {4.0 + i * 7.0, 18.0}, {6.0 + i * 7.0, 19.6}, 0.9, QColor(200, 230, 250),
                        false);
        },
    };
}

}  // namespace troop_art
