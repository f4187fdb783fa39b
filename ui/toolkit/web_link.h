#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

namespace ui {

// Opens a web address in the user's browser; false when none could be started.
bool openWebAddress(const QUrl& address);

// Shows `folder` in the system's file manager; when none can be started,
// says so with the folder's path, so that the player can go there.
void openFolder(QWidget* parent, const QString& folder);

// Test seam: addresses go to `opener` instead of the browser, which answers
// whether it opened them; an empty function restores the browser.
void setWebOpenerForTests(std::function<bool(const QUrl&)> opener);

}  // namespace ui
