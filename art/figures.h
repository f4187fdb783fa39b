// The figures of each picture group, in picture order: figure i is picture i + 1
// of its list (picture 0 stays blank).

#pragma once

#include "art/artist.h"

#include <vector>

namespace troop_art {

std::vector<Draw> footSoldiers();        // list 1
std::vector<Draw> ridersFliersAndSea();  // list 2
std::vector<Draw> priestsAndCasters();   // list 3
std::vector<Draw> beasts();              // list 4
std::vector<Draw> monsters();            // list 5

}  // namespace troop_art
