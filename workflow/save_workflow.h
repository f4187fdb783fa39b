#pragma once
// The editor's file workflow, below the window: opening a save into the
// document, Save (with the questions about a deleted save and a file another
// program wrote: 把我的修改放到新存档上, 覆盖, 重新读取), restoring a kept
// version, and the question about unsaved edits before another save is
// opened or the window closes. Every write of a save goes through
// io::replaceSave(), so the rule "no version is ever lost" holds for all of
// them; the questions go to a Player, so tests run the same workflow as the
// window.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "io/save_history.h"
#include "save/save_document.h"
#include "workflow/player.h"

namespace workflow {

// What an operation did, for the window to draw.
struct Result {
    bool done = false;          // it did what was asked: opened, saved, restored
    bool reopened = false;      // the document holds a file read anew: show its path and controls afresh
    bool showHistory = false;   // the player asked for the 历史存档 of a file that could not be opened
    save::ChangeReport report;  // the document's last change, to draw
    QString status;             // for the status line; empty for none
};

class SaveWorkflow {
public:
    // The document, the history and the player outlive the workflow.
    SaveWorkflow(save::SaveDocument& document, io::SaveHistory& history, Player& player);

    QString savePath() const;
    io::SaveHistory& history() { return history_; }

    // Asks whether to save edits Save would write (保存 / 不保存 / 取消), and
    // saves them when the player says so; `result` is what that did. True
    // when the caller may go on and replace or close them.
    bool saveOrDiscardEditsFirst(Result& result);

    // Reads the save at `path` into the document at once, whatever is pending
    // (重新读取, or once the player has answered about the edits).
    Result load(const QString& path);

    // Save: writes what the document would, after the questions a deleted
    // save or a newer file on disk call for.
    Result save();

    // 另存为: writes what Save would to `target`, which becomes the open save
    // (the file it was read from stays as it is). A file at `target` is
    // replaced only when the player says so, as Save replaces a save: its
    // version goes to its backup and history first. The open save's own
    // path is a Save.
    Result saveAs(const QString& target);

    // 复制为…: copies the save at `source`, as it is on disk, to `target`
    // without opening it; a file at `target` as saveAs() replaces it. A copy
    // over the open save asks about its edits first and is then what the
    // document holds.
    Result copySave(const QString& source, const QString& target);

    // Puts back exactly `version`, the bytes the player was shown, of the
    // save at `savePath` (open or not), taken at `taken`: asks first, keeps
    // the file on disk now in the backup and the history, and opens the save.
    Result restore(const QString& savePath, const std::vector<std::uint8_t>& version, const QString& taken);

private:
    enum class Go { on, stop };
    Go answerNewerFile(const QString& path, Result& result);
    // Writes `bytes` to the file the player named, asking first when one is
    // there; false when the player said no or the write failed (told).
    bool writeNamedFile(const QString& target, std::span<const std::uint8_t> bytes, const QString& title);

    save::SaveDocument& document_;
    io::SaveHistory& history_;
    Player& player_;
};

}  // namespace workflow
