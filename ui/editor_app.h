#pragma once

// Runs the editor: creates the editing state, then the window, and returns
// when the window has been closed.
int runEditor(int argc, char* argv[]);
