// Held weapons, bows and shields.

#pragma once

#include "art/artist.h"

#include <QColor>
#include <QPointF>

namespace troop_art {

enum class Arm {
    Sword,
    Greatsword,
    Dagger,
    Cutlass,
    Spear,
    Javelin,
    Lance,
    Halberd,
    Axe,
    Hammer,
    Mace,
    Club,
    Trident,
    Harpoon,
    Staff,
    SkullStaff,
    CrossStaff,
    Banner,
    Oar,
    Quarterstaff
};

// Draws a held weapon from the grip to the tip. The accent colours the metal,
// the club, the trident's shaft, the staff's orb or the banner's cloth.
void weapon(const Artist& a, QPointF grip, QPointF tip, Arm kind, const QColor& accent = QColor());

// A bow held upright in one hand, its belly towards dir (-1 left, +1 right),
// with an arrow on the string pulled back to the drawing hand.
void bow(const Artist& a, QPointF hand, qreal height, int dir, QPointF draw);

enum class Shield { Round, Kite, Tower, Buckler };

void shield(const Artist& a, QPointF c, Shield s, const QColor& face, const QColor& emblem = ink::gold);

}  // namespace troop_art
