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
    // Qt's own dialog rather than the system's: its texts come from the
    // program's Chinese catalogue whatever language the system speaks.
    const QString fileName =
        QFileDialog::getOpenFileName(parent, title, initialPath, qtFilter, nullptr, QFileDialog::DontUseNativeDialog);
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
