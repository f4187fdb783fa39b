#pragma once

class QApplication;

// The editor's look for the whole application: style and font. runEditor
// calls it; so does the start-up probe under bench/.
void setUpEditorApplication(QApplication& app);

// Runs the editor: creates the editing state, then the window, and returns
// when the window has been closed.
int runEditor(int argc, char* argv[]);
