#include "ui/toolkit/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>
#include <algorithm>

#include "ui/toolkit/file_columns.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace ui::FileDialog {

namespace {

const QString sizeKey = QStringLiteral("openDialogSize");

// Explorer's own dialog on Windows: what Windows players know, in their
// system's language, with their places and shortcuts. Not under Wine, whose
// own dialog speaks English and draws the Chinese filter as empty boxes, and
// nowhere else: Qt's own dialog takes its texts from the program's Chinese
// catalogue whatever language the system speaks.
bool usesSystemDialog()
{
#ifdef Q_OS_WIN
    // Wine's ntdll exports wine_get_version; Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return !(ntdll && GetProcAddress(ntdll, "wine_get_version"));
#else
    return false;
#endif
}

// Outer optional: whether a canned answer is waiting; inner: the answer itself.
std::optional<std::optional<QString>> cannedAnswer;
Request recordedRequest;

}  // namespace

std::optional<QString> getOpenFileName(QWidget* parent, const QString& title, const QString& qtFilter,
                                       const QString& initialPath)
{
    recordedRequest = Request{title, qtFilter, initialPath};
    if (cannedAnswer) {
        const std::optional<QString> answer = *cannedAnswer;
        cannedAnswer.reset();
        return answer;
    }
    if (usesSystemDialog()) {
        const QString fileName = QFileDialog::getOpenFileName(parent, title, initialPath, qtFilter);
        return fileName.isEmpty() ? std::nullopt : std::optional<QString>(fileName);
    }

    // Qt's dialog opens in the folder alone, with no name typed in and the
    // first filter chosen, afresh each time: given a file, it made a row for
    // that file before reading the folder, and under Wine it then listed
    // that file alone until the filter was changed.
    const QFileInfo initial(initialPath);
    const QString folder = initialPath.isEmpty()
        ? QString()
        : QDir::cleanPath(initial.isDir() ? initial.absoluteFilePath() : initial.absolutePath());
    QFileDialog dialog(parent, title, folder, qtFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.selectNameFilter(qtFilter.section(QStringLiteral(";;"), 0, 0));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new FileColumns(&dialog));
    // Wide enough for a name, a size and a date, or as the player left it.
    const QSize remembered = QSettings().value(sizeKey).toSize();
    dialog.resize(remembered.isValid() ? remembered : QSize(760, 460));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics metrics = view->fontMetrics();
        const int sizeWidth = std::max(metrics.horizontalAdvance(QStringLiteral("1023 字节")),
                                       metrics.horizontalAdvance(QStringLiteral("1023.9 KB")));
        view->header()->resizeSection(
            0, metrics.horizontalAdvance(QStringLiteral("第二关 存档 备份 save00.dat.bak")) + 120);
        view->header()->resizeSection(1, sizeWidth + 16);
        view->header()->resizeSection(2, metrics.horizontalAdvance(QStringLiteral("bak 文件")) + 16);
        view->header()->resizeSection(3, metrics.horizontalAdvance(QStringLiteral("2026-12-31 23:59:59")) + 24);
    }
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QSettings().setValue(sizeKey, dialog.size());
    if (!chosen)
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> getExistingFolder(QWidget* parent, const QString& title, const QString& initialPath)
{
    recordedRequest = Request{title, {}, initialPath};
    if (cannedAnswer) {
        const std::optional<QString> answer = *cannedAnswer;
        cannedAnswer.reset();
        return answer;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        parent, title, initialPath,
        usesSystemDialog() ? QFileDialog::ShowDirsOnly : QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

void setNextFileName(const QString& fileName)
{
    cannedAnswer = std::optional<QString>(fileName);
}

void setNextCancel()
{
    cannedAnswer = std::optional<QString>();
}

Request lastRequest()
{
    return recordedRequest;
}

}  // namespace ui::FileDialog
