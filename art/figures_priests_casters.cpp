/*
 * Supplies the monk, priest and spellcaster entries as Draw lambdas. Most of them build a robed
 * Person with caster(), place its hands with withHands, paint it with drawPerson, and then add an
 * item at the right hand. The shaman and paladin instead start from soldier() and override its
 * colours before drawing.
 */
#include "art/figures.h"

#include "art/arms.h"
#include "art/people.h"

#include <QColor>

namespace troop_art {

// Monks, priests and spellcasters.
std::vector<Draw> priestsAndCasters()
{
    return {
        [](const Artist& a) {  // monk
            // The staff runs from the left hand at (8.2, 13.6) up past the right hand. Both hands
            // are then repainted with handOnTop so they sit over the shaft and appear to grip it.
            drawPerson(a, withHands(caster(Hat::Bald, QColor(230, 140, 40)), {8.2, 13.0}, {15.8, 10.4}));
            weapon(a, {8.2, 13.6}, {21.8, 5.0}, Arm::Quarterstaff);
            handOnTop(a, {8.2, 13.0});
            handOnTop(a, {15.8, 10.4});
        },
        [](const Artist& a) {  // priest
            drawPerson(a, withHands(caster(Hat::Mitre, ink::white), {8.0, 14.4}, {17.0, 12.4}));
            // The cross staff starts 0.8 below the right hand at (17.0, 12.4) and rises to y 1.6.
            weapon(a, {17.0, 13.2}, {17.0, 1.6}, Arm::CrossStaff);
        },
        [](const Artist& a) {  // healer
            // The hood and the robe are given the same colour.
            drawPerson(
                a,
                withHands(caster(Hat::Hood, QColor(236, 232, 214), QColor(236, 232, 214)), {8.0, 12.2}, {16.0, 12.2}));
            // A red cross made of two boxes, both centred on x 12.0. The horizontal bar spans 10.8
            // to 13.2 and the vertical bar spans 11.5 to 12.5.
            a.box(10.8, 10.0, 2.4, 1.0, ink::red, 0);
            a.box(11.5, 9.3, 1.0, 2.4, ink::red, 0);
            // A translucent green glow (alpha 200) lies behind a diamond centred on the same
            // point, (12.0, 16.6).
            a.disc({12.0, 16.6}, 2.8, 2.2, QColor(150, 240, 150, 200), 0);
            a.poly({{12.0, 14.6}, {14.0, 16.6}, {12.0, 18.6}, {10.0, 16.6}}, QColor(80, 200, 90), 0.5);
        },
        [](const Artist& a) {  // fire mage
            drawPerson(
                a, withHands(caster(Hat::Pointed, QColor(200, 50, 40), QColor(160, 30, 30)), {8.0, 14.6}, {17.4, 9.0}));
            // The fireball floats just above the raised right hand at (17.4, 9.0). Its smaller,
            // brighter core is offset slightly right and down.
            a.disc({18.8, 5.8}, 3.0, 3.0, QColor(250, 120, 30));
            a.disc({19.0, 6.2}, 1.7, 1.7, QColor(255, 220, 80), 0);
        },
        [](const Artist& a) {  // frost mage
            drawPerson(
                a,
                withHands(caster(Hat::Hood, QColor(110, 170, 230), QColor(70, 120, 200)), {8.0, 14.6}, {17.2, 13.6}));
            weapon(a, {17.2, 14.4}, {17.2, 2.4}, Arm::Staff, QColor(170, 230, 255));
            // The three-spoke star sits at (17.2, 3.6), near the top of the staff, which ends at y
            // 2.4.
            a.spokes({17.2, 3.6}, 3.2, 3, 0.7, ink::white);
        },
        [](const Artist& a) {  // storm mage
            drawPerson(
                a, withHands(caster(Hat::Pointed, QColor(60, 60, 120), QColor(40, 40, 90)), {8.0, 14.6}, {17.0, 8.6}));
            // A seven-point zigzag bolt whose lower tip, (16.8, 9.2), meets the raised right hand
            // at (17.0, 8.6).
            a.poly({{20.6, 0.8}, {17.6, 5.2}, {19.4, 5.2}, {16.8, 9.2}, {22.0, 3.8}, {20.0, 3.8}, {22.4, 0.8}},
                   QColor(255, 230, 60), 0.6);
        },
        [](const Artist& a) {  // necromancer
            Person m = withHands(caster(Hat::Hood, QColor(50, 44, 60), QColor(40, 34, 50)), {8.0, 14.6}, {16.8, 13.4});
            // The pale skin override must come after caster() and before drawPerson so that the
            // face and hands pick it up.
            m.skin = QColor(200, 206, 190);
            drawPerson(a, m);
            a.dot({11.2, 6.6}, 0.5, QColor(120, 255, 120));
            a.dot({12.8, 6.6}, 0.5, QColor(120, 255, 120));
            weapon(a, {16.8, 14.0}, {17.2, 2.4}, Arm::SkullStaff, QColor(60, 220, 80));
        },
        [](const Artist& a) {  // shaman
            Person m = withHands(soldier(Hat::Feathers, Torso::Tunic), {6.8, 11.6}, {17.0, 13.0});
            m.cloth = QColor(160, 110, 60);
            m.skin = QColor(200, 140, 100);
            drawPerson(a, m);
            // Three short leather strokes at x 10.0, 12.0 and 14.0 hang below the waist.
            for (int i = 0; i < 3; ++i)
                a.line({{10.0 + i * 2.0, 16.8}, {10.0 + i * 2.0, 17.6}}, 0.8, ink::leather);
            // A disc held at the left hand, split by a vertical red stroke through its centre.
            a.disc({6.0, 11.4}, 2.6, 3.0, QColor(220, 190, 140), 0.9);
            a.line({{6.0, 8.6}, {6.0, 14.2}}, 0.6, ink::red);
            weapon(a, {17.0, 13.6}, {18.0, 3.0}, Arm::Staff, ink::red);
        },
        [](const Artist& a) {  // druid
            drawPerson(
                a,
                withHands(caster(Hat::Antlers, QColor(80, 140, 60), QColor(60, 110, 50)), {8.0, 14.6}, {16.8, 13.4}));
            // The staff is two wood curves: a shaft from the ground up to (16.4, 3.8), then a
            // hook. The leaves are scattered around the hook, and handOnTop repaints the hand over
            // the shaft.
            a.curve({16.8, 20.4}, {17.8, 8.0}, {16.4, 3.8}, 1.1, ink::wood);
            a.curve({16.4, 3.8}, {18.8, 1.6}, {19.0, 4.0}, 1.1, ink::wood);
            for (QPointF leaf : {QPointF(19.8, 5.6), QPointF(15.0, 6.2), QPointF(18.6, 8.4)})
                a.disc(leaf, 1.2, 0.8, QColor(110, 200, 70), 0.5);
            handOnTop(a, {16.8, 13.4});
        },
        [](const Artist& a) {  // witch
            // The broom is drawn before the witch so that she sits over it. Its bristles are the
            // polygon at the upper-right end.
            a.limb({{4.0, 19.6}, {19.0, 9.6}}, 1.1, ink::wood);
            a.poly({{17.4, 10.6}, {22.6, 6.4}, {22.8, 9.2}, {21.4, 11.8}}, QColor(220, 180, 80), 0.6);
            Person m = withHands(caster(Hat::Pointed, QColor(80, 40, 110), ink::black), {8.6, 16.4}, {15.4, 12.0});
            m.skin = QColor(160, 210, 130);
            drawPerson(a, m);
            // The nose is drawn after the head, in the same green as the skin.
            a.poly({{12.0, 6.0}, {14.6, 6.8}, {12.0, 7.2}}, QColor(160, 210, 130), 0.5);
        },
        [](const Artist& a) {  // sage
            // With the Hair hat, hatColour recolours the hair, here white to match the beard.
            Person m = withHands(caster(Hat::Hair, QColor(110, 120, 150), ink::white), {9.6, 14.0}, {16.8, 13.4});
            m.beard = ink::white;
            drawPerson(a, m);
            weapon(a, {16.8, 14.0}, {17.2, 2.4}, Arm::Staff, QColor(90, 140, 255));
            // A book at the left hand. Its gold spine line is at x 8.5, the box's middle (6.2 +
            // 4.6 / 2).
            a.box(6.2, 12.4, 4.6, 3.6, QColor(140, 60, 40), 0.6, 0.4);
            a.line({{8.5, 12.6}, {8.5, 15.8}}, 0.6, ink::gold);
        },
        [](const Artist& a) {  // paladin
            Person m = withHands(soldier(Hat::Halo, Torso::Armour), {7.3, 13.5}, {16.8, 12.6});
            // The Halo case paints hair as well as the ring, and this colour goes to the hair. The
            // ring stays gold.
            m.hatColour = QColor(230, 200, 110);
            m.cloth = ink::white;
            drawPerson(a, m);
            weapon(a, {16.8, 13.2}, {18.4, 3.6}, Arm::Hammer, ink::gold);
            // A gold round shield with four white spokes and a white boss at one shared centre.
            a.disc({6.4, 13.6}, 3.4, 3.4, ink::gold, 0.8);
            a.spokes({6.4, 13.6}, 2.2, 4, 0.6, ink::white);
            a.dot({6.4, 13.6}, 1.0, ink::white);
        },
    };
}

}  // namespace troop_art
