#pragma once

class QApplication;

// The editor's look and language for the whole application: style, font and
// Qt's own texts in Chinese. runEditor calls it; so do the start-up probe
// under bench/ and the window's language test.
void setUpEditorApplication(QApplication& app);

// Runs the editor: creates the editing state, then the window, and returns
// when the window has been closed.
int runEditor(int argc, char* argv[]);

// Ends the process at once with `status` once the event loop has ended: the
// window, its controls and the application are memory and handles the system
// takes back anyway. Everything the player asked for is written by then (a
// Save and its history before it returns, the settings as they change).
// Returns, for the usual teardown, only while the program owns the clipboard:
// tearing down is when Qt hands a copied character card to the system.
int leaveAtOnce(int status);
