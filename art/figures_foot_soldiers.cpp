/*
 * Builds the foot-soldier figures as a vector of drawing lambdas, one per picture in list order.
 * Each lambda makes a Person with soldier and withHands, draws it with drawPerson, and adds
 * weapons, bows or shields from arms.h. A weapon drawn before the person sits behind the body, and
 * one drawn after sits in front. handOnTop is called last at a hand's point, after any weapon or
 * bow held there. The catapult entry draws only wooden machinery.
 */
#include "art/figures.h"

#include "art/arms.h"
#include "art/people.h"

#include <QColor>

namespace troop_art {

// Foot soldiers, archers and the siege engine.
std::vector<Draw> footSoldiers()
{
    // Entry order is picture order, so inserting an entry renumbers every later picture.
    return {
        [](const Artist& a) {  // militia
            drawPerson(a, soldier(Hat::Cap));
            // No accent is given, so the club takes the wood colour.
            weapon(a, {16.7, 14.2}, {19.4, 5.0}, Arm::Club);
        },
        [](const Artist& a) {  // swordsman
            // The hand points match the sword's grip and the shield's centre, so the arms meet
            // what they hold.
            drawPerson(a, withHands(soldier(Hat::Helmet, Torso::Armour), {7.3, 13.5}, {16.8, 12.6}));
            weapon(a, {16.8, 12.8}, {20.6, 2.4}, Arm::Sword);
            shield(a, {6.6, 13.6}, Shield::Kite, ink::red);
        },
        [](const Artist& a) {  // spearman
            // The spear is drawn first so that the shaft runs behind the figure. Its grip is
            // straight below its tip.
            weapon(a, {17.2, 13.4}, {17.2, 1.6}, Arm::Spear);
            drawPerson(a, withHands(soldier(Hat::Helmet), {7.3, 13.5}, {17.2, 13.0}));
            shield(a, {6.4, 13.6}, Shield::Round, QColor(210, 170, 70), ink::red);
        },
        [](const Artist& a) {  // pikeman
            drawPerson(a, withHands(soldier(Hat::Helmet), {8.6, 16.0}, {14.0, 11.0}));
            // The pike runs from the low hand up to the right. The second handOnTop point
            // (13.3,10.7) lies on that line: at x 13.3 the shaft is at y about 10.66.
            weapon(a, {8.6, 16.0}, {21.8, 1.0}, Arm::Spear);
            handOnTop(a, {8.6, 16.0});
            handOnTop(a, {13.3, 10.7});
        },
        [](const Artist& a) {  // heavy infantry
            Person m = withHands(soldier(Hat::GreatHelm, Torso::Armour), {8.0, 14.0}, {17.2, 11.0});
            // Setting x after withHands overrides the position for this figure only.
            m.x = 13.0;
            drawPerson(a, m);
            weapon(a, {17.2, 11.2}, {19.4, 3.6}, Arm::Sword);
            // The tower shield takes the group's cloth colour darkened, so it changes with the
            // palette.
            shield(a, {8.0, 14.6}, Shield::Tower, a.pal.cloth.darker(120));
        },
        [](const Artist& a) {  // axeman
            drawPerson(a, withHands(soldier(Hat::Horned), {8.4, 15.4}, {16.4, 13.0}));
            weapon(a, {16.4, 14.2}, {17.6, 2.6}, Arm::Axe);
        },
        [](const Artist& a) {  // halberdier
            // The halberd is drawn behind the figure, like the spear.
            weapon(a, {17.4, 13.4}, {17.4, 0.8}, Arm::Halberd);
            drawPerson(a, withHands(soldier(Hat::Kettle, Torso::Armour), {8.4, 15.0}, {17.4, 12.6}));
        },
        [](const Artist& a) {  // greatswordsman
            // Both hands sit low and close together for a two-handed grip on the greatsword.
            drawPerson(a, withHands(soldier(Hat::Headband, Torso::Armour), {12.6, 15.6}, {14.0, 14.4}));
            weapon(a, {13.2, 15.6}, {20.4, 1.4}, Arm::Greatsword);
        },
        [](const Artist& a) {  // knight on foot
            drawPerson(a, withHands(soldier(Hat::Plume, Torso::Armour), {7.3, 13.5}, {16.8, 12.4}));
            weapon(a, {16.8, 13.0}, {19.2, 4.4}, Arm::Mace);
            shield(a, {6.6, 13.6}, Shield::Kite, ink::white, ink::red);
        },
        [](const Artist& a) {  // warhammer
            drawPerson(a, withHands(soldier(Hat::GreatHelm, Torso::Armour), {8.0, 15.0}, {16.8, 13.0}));
            weapon(a, {16.8, 14.6}, {18.8, 2.2}, Arm::Hammer);
        },
        [](const Artist& a) {  // berserker
            // Both hands are raised to the same height, one axe in each.
            Person m = withHands(soldier(Hat::Wild, Torso::Bare), {6.4, 8.4}, {17.6, 8.4});
            drawPerson(a, m);
            // One axe is drawn at the right hand, and pair adds its mirror image.
            a.pair([&] { weapon(a, {17.6, 9.4}, {19.6, 2.4}, Arm::Axe); });
            handOnTop(a, {6.4, 8.4});
            handOnTop(a, {17.6, 8.4});
        },
        [](const Artist& a) {  // archer
            drawPerson(a, withHands(soldier(Hat::Hood), {6.2, 12.0}, {12.6, 12.2}));
            // dir -1 puts the bow's belly to the left, and the string is drawn back to (11.8,12),
            // near the other hand at (12.6,12.2).
            bow(a, {6.2, 12.0}, 12.0, -1, {11.8, 12.0});
            handOnTop(a, {6.2, 12.0});
        },
        [](const Artist& a) {  // longbowman
            // Three arrows are drawn before the quiver box and the figure, so only their upper
            // ends show.
            for (qreal dx : {0.0, 1.2, 2.4})
                a.line({{13.8 + dx, 10.0}, {15.4 + dx, 4.6}}, 0.8, ink::white);
            a.box(13.4, 8.4, 3.2, 6.8, ink::leather, 0.6, 0.8);
            Person m = withHands(soldier(Hat::Cap), {5.4, 12.0}, {11.6, 12.0});
            m.hatColour = QColor(70, 120, 60);
            m.x = 12.4;
            drawPerson(a, m);
            // A red line above the figure, drawn after the person so that it is on top.
            a.line({{10.0, 3.4}, {8.2, 1.6}}, 0.9, ink::red);
            // This bow is 19 tall against the archer's 12.
            bow(a, {5.4, 12.0}, 19.0, -1, {11.0, 12.0});
            handOnTop(a, {5.4, 12.0});
        },
        [](const Artist& a) {  // crossbowman
            drawPerson(a, withHands(soldier(Hat::Kettle), {9.0, 12.6}, {14.4, 13.2}));
            // The stock runs across both hands. The string, the bent prod and the bolt follow at
            // the front end.
            a.limb({{7.6, 12.4}, {19.2, 12.4}}, 1.6, ink::wood);
            a.line({{19.0, 6.8}, {15.0, 12.4}, {19.0, 18.0}}, 0.6, ink::white);
            a.curve({19.0, 6.6}, {21.8, 12.4}, {19.0, 18.2}, 1.3, ink::leather);
            a.line({{15.0, 11.6}, {21.4, 11.6}}, 0.7, ink::white);
            handOnTop(a, {9.0, 12.6});
            handOnTop(a, {14.4, 13.2});
        },
        [](const Artist& a) {  // slinger
            drawPerson(a, withHands(soldier(Hat::Headband), {8.2, 15.4}, {17.2, 7.4}));
            // A thin oval for the swinging sling above the raised hand, and a grey stone at its
            // outer side.
            a.ring({18.6, 4.0}, 3.4, 2.6, 0.8, ink::leather);
            a.dot({21.8, 4.6}, 1.2, QColor(150, 150, 150));
        },
        [](const Artist& a) {  // javelin thrower
            drawPerson(a, withHands(soldier(Hat::Headband), {5.6, 10.6}, {17.0, 6.6}));
            weapon(a, {14.0, 9.6}, {21.6, 1.4}, Arm::Javelin);
            handOnTop(a, {17.0, 6.6});
        },
        [](const Artist& a) {  // scout with daggers
            Person m = withHands(soldier(Hat::Hood, Torso::Tunic), {6.8, 12.8}, {17.2, 12.8});
            // Hood and cloth colours are overridden after soldier for a dark outfit.
            m.hatColour = QColor(60, 60, 70);
            m.cloth = QColor(70, 74, 90);
            drawPerson(a, m);
            a.line({{10.8, 6.6}, {13.2, 6.6}}, 1.4, QColor(60, 60, 70));
            // One dagger in each hand, both pointing up and outward.
            weapon(a, {6.8, 13.4}, {4.6, 7.6}, Arm::Dagger);
            weapon(a, {17.2, 13.4}, {19.4, 7.6}, Arm::Dagger);
        },
        [](const Artist& a) {  // standard bearer
            // The banner's cloth takes the group's cloth colour darkened, and it is drawn behind
            // the figure.
            weapon(a, {15.4, 13.0}, {15.4, 0.8}, Arm::Banner, a.pal.cloth.darker(115));
            drawPerson(a, withHands(soldier(Hat::Helmet, Torso::Armour), {7.8, 14.8}, {15.4, 12.4}));
        },
        [](const Artist& a) {  // catapult
            // Base beam, A-frame, then the throwing arm from the pivot at (12,10): the long end
            // goes up-left, the short end down-right to a dark steel box.
            a.limb({{4.0, 18.0}, {20.0, 18.0}}, 2.0, ink::wood);
            a.limb({{8.0, 18.0}, {12.0, 10.0}, {16.0, 18.0}}, 1.6, ink::wood);
            a.limb({{12.0, 10.0}, {4.6, 4.4}}, 1.4, ink::wood.lighter(110));
            a.limb({{12.0, 10.0}, {16.6, 13.6}}, 1.4, ink::wood.lighter(110));
            a.box(15.0, 12.6, 4.0, 3.4, ink::darkSteel, 0.6, 0.4);
            // A cup and a grey stone sit at the end of the long arm.
            a.disc({4.2, 3.8}, 2.2, 1.4, ink::leather);
            a.disc({4.4, 2.4}, 1.9, 1.9, QColor(160, 160, 160));
            // The wheels go last so that they cover the ends of the base beam, each with a steel
            // hub.
            for (qreal wx : {6.0, 18.0}) {
                a.disc({wx, 19.2}, 2.5, 2.5, ink::wood.darker(120));
                a.dot({wx, 19.2}, 0.8, ink::darkSteel);
            }
        },
    };
}

}  // namespace troop_art
