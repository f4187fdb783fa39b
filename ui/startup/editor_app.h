#pragma once

class QApplication;

// The editor's look and language for the whole application: style, font and
// Qt's own texts in Chinese. runEditor calls it; so do the start-up probe
// under bench/ and the window's language test.
void setUpEditorApplication(QApplication& app);

// Runs the editor: creates the editing state, then the window, and returns
// when the window has been closed.
int runEditor(int argc, char* argv[]);
