#include "ui/toolkit/web_link.h"

#include <QDesktopServices>

#include <utility>

namespace ui {

namespace {

std::function<void(const QUrl&)> testOpener;

}  // namespace

void openWebAddress(const QUrl& address)
{
    if (testOpener)
        testOpener(address);
    else
        QDesktopServices::openUrl(address);
}

void setWebOpenerForTests(std::function<void(const QUrl&)> opener)
{
    testOpener = std::move(opener);
}

}  // namespace ui
