// Mounts, animal bodies and wings.

#pragma once

#include "art/artist.h"

#include <QColor>
#include <QPointF>

#include <vector>

namespace troop_art {

// Feathered or leathery wings rising from a root point; dir -1 spreads left.
void wing(const Artist& a, QPointF root, QPointF tip, int dir, const QColor& c, bool feathered);

// Legs at the given x positions, the far ones (every other) a shade darker;
// feet of another colour when feet is valid.
void fourLegs(const Artist& a, const std::vector<qreal>& xs, qreal top, qreal bottom, qreal width, const QColor& c,
              const QColor& feet);

// A horse facing right, with cloth barding and a chamfron when barding is valid.
void horse(const Artist& a, const QColor& coat, const QColor& mane, const QColor& barding = QColor());

// Body and legs of a four-legged animal seen from the side, facing right.
struct Beast {
    QPointF body;
    qreal rx, ry;
    std::vector<qreal> legs;
    qreal legWidth;
    QColor coat;
    QColor feet;
};
void beastBody(const Artist& a, const Beast& b);

void wolf(const Artist& a, const QColor& coat);

}  // namespace troop_art
