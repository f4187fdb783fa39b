#include "ui/toolkit/file_dialog.h"

#include <QFileDialog>

namespace ui::FileDialog {

namespace {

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
#ifdef Q_OS_WIN
    // Explorer's own dialog: what Windows players know, in their system's
    // language, with their places and shortcuts.
    const QFileDialog::Options options;
#else
    // Qt's own dialog rather than a desktop's: its texts come from the
    // program's Chinese catalogue whatever language the system speaks.
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
#endif
    const QString fileName = QFileDialog::getOpenFileName(parent, title, initialPath, qtFilter, nullptr, options);
    if (fileName.isEmpty())
        return std::nullopt;
    return fileName;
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
