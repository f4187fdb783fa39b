#pragma once

namespace ui {

class MainWindow;

// What helps a player find the way around the window, added once it is
// built: a name for every troop picture, one Tab stop for the spells and one
// for the troop types with the arrow keys inside them, Alt letters for the
// two buttons and every labelled field, the stage list in columns and, before
// the first save is loaded, a hint in the path box and the status line.
void helpThePlayer(MainWindow& window);

}  // namespace ui
