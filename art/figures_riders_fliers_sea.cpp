/*
 * Provides the rider, flier and sea entries as Draw lambdas. Mounted troops draw their animal
 * first (horse, wolf, fourLegs or beastBody), then a rider() Person, then the weapon, so the rider
 * sits over the mount and the weapon over the rider. rider() fixes the figure at x 10.4 with its
 * left hand on the reins, so only the weapon hand varies between riders. Ships and the airship are
 * built directly from paths, polygons and lines. Colours taken from a.pal.cloth follow the
 * artist's palette instead of being fixed.
 */
#include "art/figures.h"

#include "art/animals.h"
#include "art/arms.h"
#include "art/people.h"

#include <QColor>
#include <QPainterPath>

namespace troop_art {

// Riders, fliers and sea troops.
std::vector<Draw> ridersFliersAndSea()
{
    return {
        [](const Artist& a) {  // light rider
            horse(a, QColor(170, 110, 60), QColor(70, 44, 24));
            drawPerson(a, rider(Hat::Hair, Torso::Tunic, {14.4, 5.4}));
            // The sword starts 0.4 below the weapon hand at (14.4, 5.4), so the blade rises out of
            // the grip.
            weapon(a, {14.4, 5.8}, {16.2, 0.6}, Arm::Sword);
        },
        [](const Artist& a) {  // heavy rider
            // The only horse call in this list that passes a third colour, the palette cloth.
            horse(a, QColor(120, 120, 128), QColor(50, 50, 56), a.pal.cloth);
            drawPerson(a, rider(Hat::GreatHelm, Torso::Armour, {14.0, 7.2}));
            weapon(a, {14.0, 7.8}, {17.6, 1.6}, Arm::Mace);
        },
        [](const Artist& a) {  // lancer
            horse(a, QColor(90, 64, 44), QColor(40, 28, 20));
            drawPerson(a, rider(Hat::Plume, Torso::Armour, {12.8, 9.8}));
            // The lance starts behind the rider at x 6.4 and reaches x 23.4, well past the weapon
            // hand at (12.8, 9.8).
            weapon(a, {6.4, 10.8}, {23.4, 7.8}, Arm::Lance, QColor(240, 200, 80));
        },
        [](const Artist& a) {  // horse archer
            horse(a, QColor(210, 190, 150), QColor(120, 90, 60));
            Person m = rider(Hat::Turban, Torso::Tunic, {15.6, 7.4});
            // Moves the left hand from rider()'s default at (12.4, 10.6) back to (11.2, 7.4),
            // level with the bow hand.
            m.leftHand = {11.2, 7.4};
            drawPerson(a, m);
            bow(a, {15.6, 7.4}, 9.0, 1, {11.0, 7.4});
            // Repaints the right hand over the bow, in the default skin colour.
            a.dot({15.6, 7.4}, 0.9, ink::skin);
        },
        [](const Artist& a) {  // chariot
            // The horse is drawn inside scaled around (23.0, 21.0) with 0.72, before the shaft and
            // the car.
            a.scaled({23.0, 21.0}, 0.72, [&] { horse(a, QColor(236, 232, 220), QColor(150, 140, 120)); });
            a.line({{8.0, 15.6}, {15.8, 14.4}}, 1.0, ink::wood);
            a.poly({{1.6, 10.6}, {10.4, 12.4}, {10.0, 17.4}, {1.6, 17.4}}, a.pal.cloth);
            a.line({{1.8, 12.2}, {10.2, 13.6}}, 0.9, ink::gold);
            // The wheel is four layers on one centre, (5.6, 17.8): an outer disc of radius 3.4, a
            // lighter inner disc of 2.2, spokes of 2.6 and a steel hub.
            a.disc({5.6, 17.8}, 3.4, 3.4, ink::wood, 0.9);
            a.disc({5.6, 17.8}, 2.2, 2.2, ink::wood.lighter(125), 0);
            a.spokes({5.6, 17.8}, 2.6, 4, 0.6, ink::wood.darker(130));
            a.dot({5.6, 17.8}, 0.9, ink::darkSteel);
            // The charioteer is built from primitives instead of drawPerson: a skin head, a steel
            // dome slightly larger than the head, a steel body box and an arm reaching toward the
            // horse.
            a.disc({6.0, 5.4}, 2.2, 2.2, ink::skin);
            a.shape(dome({6.0, 5.4}, 2.4, 0.2), ink::steel, 0.6);
            a.poly({{3.8, 7.2}, {8.4, 7.2}, {8.4, 11.0}, {3.8, 11.0}}, ink::steel);
            a.limb({{8.0, 8.4}, {13.0, 11.6}}, 1.4, ink::darkSteel);
        },
        [](const Artist& a) {  // camel rider
            const QColor coat(214, 170, 104);
            fourLegs(a, {6.0, 7.4, 14.2, 15.6}, 14.0, 21.0, 1.4, coat, coat.darker(140));
            // The body and hump discs are drawn over the legs, then the neck curves up to the head
            // disc at (20.2, 6.4).
            a.disc({10.6, 13.6}, 6.0, 2.8, coat);
            a.disc({8.6, 11.0}, 3.0, 2.8, coat);
            a.curve({15.6, 13.2}, {19.4, 13.6}, {18.8, 6.6}, 2.0, coat);
            a.disc({20.2, 6.4}, 2.2, 1.4, coat);
            a.dot({20.0, 5.8}, 0.5, ink::eye);
            // The red saddle blanket sits on the hump, under the rider.
            a.box(7.0, 8.4, 5.0, 2.6, ink::red, 0.6, 0.8);
            drawPerson(a, rider(Hat::Turban, Torso::Tunic, {13.6, 5.0}));
            weapon(a, {13.6, 5.6}, {15.6, 0.6}, Arm::Cutlass);
        },
        [](const Artist& a) {  // war elephant
            const QColor hide(150, 150, 160);
            fourLegs(a, {5.2, 7.2, 13.4, 15.4}, 16.0, 21.0, 2.6, hide, hide.darker(140));
            // Body, trunk, head, a darker ear and a tusk are drawn in that order, so the ear
            // overlaps the head's left side.
            a.disc({10.2, 14.8}, 7.6, 4.8, hide);
            a.curve({19.0, 13.6}, {22.2, 15.0}, {21.2, 20.2}, 2.2, hide);
            a.disc({17.4, 12.6}, 3.4, 3.4, hide);
            a.disc({15.2, 12.8}, 2.0, 3.0, hide.darker(110));
            a.curve({19.0, 15.0}, {21.2, 16.8}, {22.6, 14.6}, 0.9, ink::bone);
            a.dot({18.4, 11.6}, 0.55, ink::eye);
            // The howdah is a red box with gold trim and a gold roof on two wooden posts at x 4.2
            // and 12.8. Its rider is only a skin disc between the posts.
            a.box(4.0, 8.2, 9.0, 3.6, ink::red, 0.6);
            a.line({{4.4, 9.6}, {12.6, 9.6}}, 0.8, ink::gold);
            a.poly({{3.4, 4.6}, {8.5, 1.6}, {13.6, 4.6}}, ink::gold, 0.6);
            a.line({{4.2, 4.6}, {4.2, 8.4}}, 0.7, ink::wood);
            a.line({{12.8, 4.6}, {12.8, 8.4}}, 0.7, ink::wood);
            a.disc({8.5, 6.6}, 1.6, 1.6, ink::skin);
            weapon(a, {10.4, 8.4}, {12.0, 2.6}, Arm::Javelin);
        },
        [](const Artist& a) {  // wolf rider
            wolf(a, QColor(130, 130, 140));
            // A bare torso with a horned helmet, on the grey wolf.
            drawPerson(a, rider(Hat::Horned, Torso::Bare, {14.2, 6.0}));
            weapon(a, {14.2, 7.0}, {15.2, 0.8}, Arm::Axe);
        },
        [](const Artist& a) {  // griffin rider
            const QColor coat(200, 150, 70);
            // The tail and its tuft are drawn first so the body covers the tail's root.
            a.curve({4.6, 13.6}, {1.6, 14.2}, {2.0, 18.0}, 1.2, coat);
            a.disc({2.0, 18.4}, 1.0, 1.2, coat.darker(130));
            beastBody(a, {{10.4, 14.6}, 6.0, 3.0, {6.0, 7.4, 14.6, 16.0}, 1.6, coat, QColor(230, 200, 60)});
            // The white head and gold beak follow the body. The wing comes after them and the
            // rider last, so the rider is on top.
            a.disc({16.8, 10.4}, 2.6, 3.4, ink::white);
            a.poly({{18.8, 8.8}, {22.4, 10.2}, {19.0, 11.8}}, ink::gold, 0.6);
            a.dot({17.6, 9.4}, 0.55, ink::eye);
            wing(a, {8.4, 12.4}, {1.4, 1.6}, -1, QColor(160, 110, 60), true);
            drawPerson(a, rider(Hat::Helmet, Torso::Armour, {13.6, 6.0}));
            weapon(a, {13.6, 6.6}, {14.6, 0.8}, Arm::Spear);
        },
        [](const Artist& a) {  // pegasus knight
            horse(a, QColor(246, 246, 250), QColor(150, 190, 230));
            wing(a, {8.6, 12.4}, {1.0, 1.2}, -1, QColor(200, 220, 250), true);
            // With the Hair hat, the hatColour set next recolours the rider's hair.
            Person m = rider(Hat::Hair, Torso::Armour, {13.6, 6.4});
            m.hatColour = QColor(220, 180, 90);
            drawPerson(a, m);
            // The spear starts at y 9.4, below the hand at (13.6, 6.4), so the shaft passes
            // through the grip.
            weapon(a, {13.6, 9.4}, {16.0, 0.6}, Arm::Spear);
        },
        [](const Artist& a) {  // harpy
            const QColor feathers(150, 100, 150);
            a.pair([&] { wing(a, {10.2, 9.4}, {1.0, 4.0}, -1, feathers, true); });
            // Mirrored legs for s = -1 and 1. Each leg ends at (12 ± 1.6, 18.6) and splits into
            // two dark claws that reach x offsets 0.6 and 2.6 from the centre.
            for (int s : {-1, 1}) {
                a.limb({{12.0 + s * 1.2, 14.0}, {12.0 + s * 1.6, 18.6}}, 1.0, QColor(220, 180, 60));
                a.line({{12.0 + s * 1.6, 18.6}, {12.0 + s * 0.6, 20.6}}, 0.7, ink::eye);
                a.line({{12.0 + s * 1.6, 18.6}, {12.0 + s * 2.6, 20.6}}, 0.7, ink::eye);
            }
            // The harpy has no drawPerson body. A feather-coloured trapezoid stands in for the
            // torso, and only the head is drawn from a default Person.
            a.poly({{9.6, 8.6}, {14.4, 8.6}, {13.6, 15.6}, {10.4, 15.6}}, feathers);
            Person m;
            m.hat = Hat::Wild;
            m.hatColour = QColor(90, 40, 100);
            // drawHead needs a Frame, so frameOf supplies the one drawPerson would use for the
            // same Person.
            drawHead(a, m, frameOf(m));
            a.dot({11.0, 6.2}, 0.5, QColor(200, 30, 30));
            a.dot({13.0, 6.2}, 0.5, QColor(200, 30, 30));
        },
        [](const Artist& a) {  // dragon rider
            const QColor scale(70, 150, 70);
            // The wing comes first, behind everything else, followed by the tail and the body.
            wing(a, {10.0, 11.0}, {2.0, 1.0}, -1, scale.darker(125), false);
            a.curve({5.6, 14.2}, {1.0, 15.0}, {2.4, 19.8}, 1.8, scale);
            beastBody(a, {{10.6, 14.6}, 6.4, 3.2, {6.4, 7.8, 14.4, 15.8}, 1.7, scale, ink::bone});
            a.curve({15.0, 13.0}, {17.6, 11.6}, {17.0, 7.6}, 2.4, scale);
            a.poly({{15.8, 7.0}, {17.2, 3.8}, {18.4, 5.6}, {23.0, 7.4}, {22.4, 9.0}, {17.8, 9.4}}, scale);
            a.line({{17.2, 3.8}, {15.6, 2.6}}, 0.9, ink::bone);
            a.dot({18.6, 6.6}, 0.55, QColor(240, 200, 40));
            drawPerson(a, rider(Hat::Helmet, Torso::Armour, {13.0, 5.6}));
            weapon(a, {13.0, 6.2}, {14.0, 0.6}, Arm::Spear);
        },
        [](const Artist& a) {  // airship
            for (qreal rx : {8.0, 12.0, 16.0})
                a.line({{rx, 11.0}, {rx - (rx - 12.0) * 0.3, 15.0}}, 0.6, ink::leather);
            a.disc({12.0, 7.4}, 10.4, 5.2, QColor(220, 200, 150));
            QPainterPath envelope;
            // The clip ellipse is 0.4 smaller in each radius than the envelope disc. The stripes,
            // drawn from y 2 to 13, are therefore trimmed to fall inside its outline.
            envelope.addEllipse(QPointF(12.0, 7.4), 10.0, 4.8);
            a.clipped(envelope, [&] {
                for (qreal sx : {7.0, 12.0, 17.0})
                    a.line({{sx, 2.0}, {sx, 13.0}}, 1.4, a.pal.cloth);
            });
            a.poly({{6.4, 14.6}, {17.6, 14.6}, {16.0, 18.0}, {8.0, 18.0}}, ink::wood);
            a.line({{6.8, 15.8}, {17.2, 15.8}}, 0.7, ink::gold);
            // A shaft and a blade at the stern, on the right, and a fin on the left in a darker
            // palette cloth.
            a.line({{17.8, 16.2}, {20.2, 16.2}}, 0.8, ink::darkSteel);
            a.disc({20.6, 16.2}, 0.7, 2.0, ink::steel, 0.5);
            a.disc({2.0, 7.4}, 1.4, 2.6, a.pal.cloth.darker(120));
        },
        [](const Artist& a) {  // sailor
            // The oar is drawn before the sailor, so the hand dot from drawPerson lands over the
            // shaft.
            weapon(a, {16.8, 13.4}, {17.2, 0.8}, Arm::Oar);
            Person m = withHands(soldier(Hat::SailorCap, Torso::Striped), {8.0, 15.4}, {16.8, 12.8});
            // With the Striped torso, cloth becomes the stripe colour on the white base.
            m.cloth = QColor(50, 80, 160);
            drawPerson(a, m);
        },
        [](const Artist& a) {  // marine
            Person m = withHands(soldier(Hat::Kettle, Torso::Armour), {7.3, 13.5}, {16.8, 11.4});
            m.cloth = QColor(40, 110, 130);
            drawPerson(a, m);
            weapon(a, {16.8, 12.4}, {18.6, 2.4}, Arm::Trident);
            // The round shield reuses the same teal as the armour skirt.
            shield(a, {6.4, 13.6}, Shield::Round, QColor(40, 110, 130), ink::white);
        },
        [](const Artist& a) {  // pirate
            Person m = withHands(soldier(Hat::Bandana), {7.6, 15.4}, {16.8, 11.6});
            m.cloth = QColor(240, 236, 220);
            drawPerson(a, m);
            // The strap and patch go over the face that drawPerson has painted. The red sash
            // crosses the torso diagonally.
            a.line({{9.6, 4.8}, {14.6, 5.4}}, 0.6, ink::eye);
            a.disc({13.0, 6.0}, 0.9, 0.8, ink::eye, 0);
            a.line({{10.0, 15.4}, {13.6, 12.2}}, 1.2, ink::red);
            weapon(a, {16.8, 12.2}, {19.6, 2.6}, Arm::Cutlass);
        },
        [](const Artist& a) {  // pirate captain
            // The Coat torso gives a longer hem (3.4) and a wider flare than a tunic.
            Person m = withHands(soldier(Hat::Tricorn, Torso::Coat), {7.6, 14.6}, {16.8, 11.0});
            m.cloth = QColor(170, 30, 40);
            m.beard = ink::black;
            drawPerson(a, m);
            // A steel hook curls from the left hand. The barrel and wooden grip are placed at the
            // right hand.
            a.curve({7.6, 14.6}, {5.0, 16.2}, {6.0, 17.4}, 0.8, ink::steel, false);
            a.limb({{16.8, 11.2}, {20.8, 8.8}}, 1.2, ink::darkSteel);
            a.box(16.0, 10.6, 1.6, 2.6, ink::wood, 0.5, 0.4);
        },
        [](const Artist& a) {  // warship
            // The mast is drawn first so the sail covers its middle.
            a.line({{12.0, 1.0}, {12.0, 15.0}}, 1.2, ink::wood.darker(120));
            // The sail has four quadratic edges. The top and right bulge outward, because their
            // controls lie beyond the corners. The bottom and left curve inward.
            QPainterPath sail(QPointF(6.4, 3.6));
            sail.quadTo(12.0, 2.2, 17.6, 3.6);
            sail.quadTo(19.2, 8.0, 17.6, 12.4);
            sail.quadTo(12.0, 11.0, 6.4, 12.4);
            sail.quadTo(8.0, 8.0, 6.4, 3.6);
            a.shape(sail, ink::white, 0.8);
            // A palette-coloured cross on the sail, and a pennant at the masthead in the same
            // colour.
            a.line({{12.0, 4.4}, {12.0, 11.4}}, 1.3, a.pal.cloth);
            a.line({{7.8, 7.8}, {16.8, 7.8}}, 1.3, a.pal.cloth);
            a.poly({{12.6, 0.8}, {16.4, 1.8}, {12.6, 2.8}}, a.pal.cloth, 0.5);
            a.poly({{1.4, 13.4}, {22.6, 13.4}, {19.4, 19.0}, {4.6, 19.0}}, ink::wood);
            a.line({{2.6, 15.4}, {21.4, 15.4}}, 0.8, ink::gold);
            // Three portholes at x 7, 11 and 15 along the hull.
            for (qreal px : {7.0, 11.0, 15.0})
                a.dot({px, 17.2}, 0.7, ink::eye);
        },
        [](const Artist& a) {  // harpooner
            // The coiled rope is drawn before the figure, and a loose line runs from near the left
            // hand down to it.
            a.ring({7.0, 17.0}, 2.6, 1.6, 0.8, QColor(210, 200, 160));
            Person m = withHands(soldier(Hat::Cap), {9.6, 9.0}, {15.6, 7.0});
            m.hatColour = ink::red;
            m.cloth = QColor(240, 200, 50);
            drawPerson(a, m);
            weapon(a, {9.6, 11.0}, {21.8, 1.4}, Arm::Harpoon);
            a.curve({9.0, 11.6}, {6.4, 14.0}, {7.0, 15.4}, 0.7, QColor(210, 200, 160), false);
            handOnTop(a, {9.6, 9.6});
        },
        [](const Artist& a) {  // merfolk
            const QColor tail(40, 170, 160);
            // The tail path starts along the waist at y 14.0, sweeps right and down, then left to
            // (6.4, 18.6), where the fin polygon attaches. It is drawn first so the torso covers
            // its top edge.
            QPainterPath body(QPointF(9.4, 14.0));
            body.lineTo(14.6, 14.0);
            body.quadTo(15.4, 18.8, 11.6, 19.6);
            body.quadTo(8.4, 20.2, 6.4, 18.6);
            body.lineTo(8.8, 17.6);
            body.quadTo(9.4, 16.6, 9.4, 14.0);
            a.shape(body, tail);
            a.poly({{6.6, 18.6}, {3.2, 16.0}, {4.6, 19.0}, {2.8, 21.6}}, tail.lighter(120));
            Person m = withHands(soldier(Hat::Hair, Torso::Bare), {7.2, 12.4}, {16.8, 12.4});
            // With legs set to false, drawPerson draws no legs and no waist band over the bare
            // torso, which leaves the tail visible.
            m.legs = false;
            m.hatColour = QColor(40, 120, 110);
            drawPerson(a, m);
            weapon(a, {16.8, 14.0}, {17.8, 1.6}, Arm::Trident, ink::gold);
            // Repaints the right hand over the trident shaft, which starts below it at y 14.0.
            handOnTop(a, {16.8, 12.4});
        },
    };
}

}  // namespace troop_art
