// People: soldiers, riders and casters built from a torso, a head and a hat.

#pragma once

#include "art/artist.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

namespace troop_art {

enum class Torso { Tunic, Armour, Robe, Bare, Coat, Striped };
enum class Hat {
    Hair,
    Bald,
    Cap,
    Helmet,
    Plume,
    GreatHelm,
    Kettle,
    Horned,
    Hood,
    Bandana,
    Tricorn,
    Pointed,
    Mitre,
    Feathers,
    Wild,
    Turban,
    Antlers,
    Headband,
    Halo,
    SailorCap
};

struct Person {
    qreal x = 12;
    bool mounted = false;  // sits on a mount facing right
    bool legs = true;
    Torso torso = Torso::Tunic;
    QColor cloth;  // invalid: the group's cloth
    Hat hat = Hat::Hair;
    QColor hatColour;  // invalid: the usual colour of that hat
    QColor skin = ink::skin;
    QPointF leftHand{7.3, 14.5};
    QPointF rightHand{16.7, 13.5};
    QColor beard;  // invalid: no beard
};

// Body proportions of a standing and of a mounted figure.
struct Frame {
    qreal hy, hr, sy, wy, fy, sw, ww;
};
Frame frameOf(const Person& m);

// The top part of a circle, used for hair, caps and helmets.
QPainterPath dome(QPointF c, qreal r, qreal down);

void drawHead(const Artist& a, const Person& m, const Frame& f);
void drawPerson(const Artist& a, const Person& m);
// Draws a hand again over what it holds, so the grip shows.
void handOnTop(const Artist& a, QPointF hand);

Person soldier(Hat hat, Torso torso = Torso::Tunic);
Person withHands(Person m, QPointF left, QPointF right);
// Sits on a mount facing right, reins in the left hand.
Person rider(Hat hat, Torso torso, QPointF weaponHand);
Person caster(Hat hat, const QColor& robe, const QColor& hatColour = QColor());

}  // namespace troop_art
