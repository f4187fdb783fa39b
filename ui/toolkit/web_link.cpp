#include "ui/toolkit/web_link.h"

#include <QDesktopServices>
#include <QDir>

#include <utility>

#include "ui/toolkit/alert.h"

namespace ui {

namespace {

std::function<bool(const QUrl&)> testOpener;

}  // namespace

bool openWebAddress(const QUrl& address)
{
    return testOpener ? testOpener(address) : QDesktopServices::openUrl(address);
}

void openFolder(QWidget* parent, const QString& folder)
{
    if (!openWebAddress(QUrl::fromLocalFile(folder)))
        Alert::showError(
            parent, QStringLiteral("打开文件夹"),
#ifdef Q_OS_WIN
            QStringLiteral("无法启动资源管理器。这个文件夹在：\n%1").arg(QDir::toNativeSeparators(folder)));
#else
            QStringLiteral("无法启动文件管理器。这个文件夹在：\n%1").arg(QDir::toNativeSeparators(folder)));
#endif
}

void setWebOpenerForTests(std::function<bool(const QUrl&)> opener)
{
    testOpener = std::move(opener);
}

}  // namespace ui
