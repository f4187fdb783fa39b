#include "ui/toolkit/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <vector>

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

std::optional<std::optional<QString>> cannedAnswer;
Request recordedRequest;
bool keepingDialogs = false;

// The dialogs kept until the process ends; the list itself is never freed, so
// they stay reachable.
std::vector<QFileDialog*>& keptDialogs()
{
    static auto* kept = new std::vector<QFileDialog*>;
    return *kept;
}

struct DialogEnd {
    void operator()(QFileDialog* dialog) const
    {
        if (keepingDialogs)
            dialog->hide();
        else
            delete dialog;
    }
};

#ifdef Q_OS_WIN
// Qt's dialog reads its settings from HKEY_CURRENT_USER\Software\QtProject,
// opening its key for writing, which makes the key, empty, when it is not
// there. While dialogs are kept (nothing written to the registry), the keys a
// dialog made that way are taken away again once it has closed.
class QtKeysMadeUndone {
public:
    QtKeysMadeUndone()
        : hadProject_(exists(projectKey))
        , hadDefaults_(exists(defaultsKey))
    {
    }
    ~QtKeysMadeUndone()
    {
        if (!hadDefaults_)
            removeIfEmpty(defaultsKey);
        if (!hadProject_)
            removeIfEmpty(projectKey);
    }
    QtKeysMadeUndone(const QtKeysMadeUndone&) = delete;
    QtKeysMadeUndone& operator=(const QtKeysMadeUndone&) = delete;

private:
    static constexpr const wchar_t* projectKey = L"Software\\QtProject";
    static constexpr const wchar_t* defaultsKey = L"Software\\QtProject\\OrganizationDefaults";

    static bool exists(const wchar_t* key)
    {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return false;
        RegCloseKey(handle);
        return true;
    }
    // Only a key with neither subkeys nor values: nothing Qt or anyone stored.
    static void removeIfEmpty(const wchar_t* key)
    {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return;
        DWORD subkeys = 0;
        DWORD values = 0;
        const bool empty = RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
            subkeys == 0 && values == 0;
        RegCloseKey(handle);
        if (empty)
            RegDeleteKeyW(HKEY_CURRENT_USER, key);
    }

    bool hadProject_;
    bool hadDefaults_;
};
#endif

// A kept dialog has no parent, which would destroy it: it is modal to the
// whole application instead.
std::unique_ptr<QFileDialog, DialogEnd> newDialog(QWidget* parent, const Request& request, const QString& folder)
{
    if (!keepingDialogs)
        return std::unique_ptr<QFileDialog, DialogEnd>(new QFileDialog(parent, request.title, folder, request.filter));
    auto* dialog = new QFileDialog(nullptr, request.title, folder, request.filter);
    dialog->setWindowModality(Qt::ApplicationModal);
    keptDialogs().push_back(dialog);
    return std::unique_ptr<QFileDialog, DialogEnd>(dialog);
}

// Outer optional: whether a canned answer is waiting; inner: the answer itself.
std::optional<std::optional<QString>> takeCannedAnswer(const Request& request)
{
    recordedRequest = request;
    std::optional<std::optional<QString>> answer = cannedAnswer;
    cannedAnswer.reset();
    return answer;
}

enum class Kind { openFile, saveFile, folder };

std::optional<QString> systemDialog(QWidget* parent, Kind kind, const Request& request)
{
    QString chosen;
    switch (kind) {
    case Kind::openFile:
        chosen = QFileDialog::getOpenFileName(parent, request.title, request.initialPath, request.filter);
        break;
    case Kind::saveFile:
        // The editor asks itself before replacing a file, naming what it holds.
        chosen = QFileDialog::getSaveFileName(parent, request.title, request.initialPath, request.filter, nullptr,
                                              QFileDialog::DontConfirmOverwrite);
        break;
    case Kind::folder:
        chosen = QFileDialog::getExistingDirectory(parent, request.title, request.initialPath);
        break;
    }
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

void sizeColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    const QFontMetrics metrics = view->fontMetrics();
    const int sizeWidth = std::max(metrics.horizontalAdvance(QStringLiteral("1023 字节")),
                                   metrics.horizontalAdvance(QStringLiteral("1023.9 KB")));
    view->header()->resizeSection(0,
                                  metrics.horizontalAdvance(QStringLiteral("第二关 存档 备份 save00.dat.bak")) + 120);
    view->header()->resizeSection(1, sizeWidth + 16);
    view->header()->resizeSection(2, metrics.horizontalAdvance(QStringLiteral("bak 文件")) + 16);
    view->header()->resizeSection(3, metrics.horizontalAdvance(QStringLiteral("2026-12-31 23:59:59")) + 24);
}

// Qt's own dialog.
std::optional<QString> qtDialog(QWidget* parent, Kind kind, const Request& request)
{
    // It opens in the folder alone, with no name typed in and the first
    // filter chosen, afresh each time: given a file to open, it made a row
    // for that file before reading the folder, and under Wine it then listed
    // that file alone until the filter was changed. A file to save is named
    // in the name box.
    const QFileInfo initial(request.initialPath);
    const QString folder = request.initialPath.isEmpty()
        ? QString()
        : QDir::cleanPath(initial.isDir() ? initial.absoluteFilePath() : initial.absolutePath());
#ifdef Q_OS_WIN
    std::optional<QtKeysMadeUndone> undone;
    if (keepingDialogs)
        undone.emplace();
#endif
    const auto made = newDialog(parent, request, folder);
    QFileDialog& dialog = *made;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (kind == Kind::folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
            ? std::optional<QString>(dialog.selectedFiles().front())
            : std::nullopt;
    }
    dialog.selectNameFilter(request.filter.section(QStringLiteral(";;"), 0, 0));
    if (kind == Kind::saveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(QStringLiteral("dat"));
        if (!initial.isDir())
            dialog.selectFile(initial.fileName());
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new FileColumns(&dialog));
    // Wide enough for a name, a size and a date, or as the player left it.
    const QSize remembered = QSettings().value(sizeKey).toSize();
    dialog.resize(remembered.isValid() ? remembered : QSize(760, 460));
    sizeColumns(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QSettings().setValue(sizeKey, dialog.size());
    if (!chosen)
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> ask(QWidget* parent, Kind kind, const Request& request)
{
    if (auto canned = takeCannedAnswer(request))
        return *canned;
    return usesSystemDialog() && !keepingDialogs ? systemDialog(parent, kind, request)
                                                 : qtDialog(parent, kind, request);
}

}  // namespace

std::optional<QString> getOpenFileName(QWidget* parent, const QString& title, const QString& qtFilter,
                                       const QString& initialPath)
{
    return ask(parent, Kind::openFile, {title, qtFilter, initialPath});
}

std::optional<QString> getSaveFileName(QWidget* parent, const QString& title, const QString& qtFilter,
                                       const QString& initialPath)
{
    return ask(parent, Kind::saveFile, {title, qtFilter, initialPath});
}

std::optional<QString> getExistingFolder(QWidget* parent, const QString& title, const QString& initialPath)
{
    return ask(parent, Kind::folder, {title, {}, initialPath});
}

void keepDialogsUntilTheEnd()
{
    keepingDialogs = true;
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
