#pragma once
// The window's answers to the file workflow's questions: each is a message
// box of the window, with the buttons and keys a player expects.

#include "workflow/player.h"

class QWidget;

namespace ui {

class WindowPlayer : public workflow::Player {
public:
    explicit WindowPlayer(QWidget* window)
        : window_(window)
    {
    }

    workflow::UnsavedEditsAnswer saveEditsFirst(const QString& savePath) override;
    workflow::GoneSaveAnswer saveIsGone(const QString& savePath) override;
    workflow::NewerFileAnswer newerFile(const workflow::NewerFile& question) override;
    workflow::RestoreAnswer confirmRestore(const workflow::RestoreQuestion& question) override;
    bool replaceExisting(const workflow::ReplaceQuestion& question) override;
    bool openAnyway(const QString& path, const QString& reason) override;
    bool restoreAnyway(const QString& taken, const QString& reason) override;
    workflow::UnreadableAnswer cannotOpen(const QString& text) override;
    void tell(const QString& title, const QString& text) override;

private:
    QWidget* window_;
};

}  // namespace ui
