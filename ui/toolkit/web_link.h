#pragma once

#include <QUrl>

#include <functional>

namespace ui {

// Opens a web address in the user's browser.
void openWebAddress(const QUrl& address);

// Test seam: addresses go to `opener` instead of the browser; an empty
// function restores the browser.
void setWebOpenerForTests(std::function<void(const QUrl&)> opener);

}  // namespace ui
