#pragma once
// One editor as the program runs it below its window: the document, the
// history, the file workflow and a player who answers from a script. Tests
// open, edit, save and restore through it, as the window does.

#include <QString>
#include <memory>
#include <string>

#include "io/save_history.h"
#include "save/save_document.h"
#include "support/scripted_player.h"
#include "workflow/save_workflow.h"

namespace testsupport {

struct WorkflowEditor {
    save::SaveDocument document;
    ScriptedPlayer player;
    std::unique_ptr<io::SaveHistory> history;
    std::unique_ptr<workflow::SaveWorkflow> workflow;

    // Test files are rarely shaped like the game's saves: they are opened all the same.
    explicit WorkflowEditor(const QString& historyRoot, io::SaveHistory::Clock clock = {})
    {
        player.openIfNotASave = true;
        newRun(historyRoot, std::move(clock));
    }

    // The editor is started again: a new history record of what it wrote,
    // nothing open.
    void newRun(const QString& historyRoot, io::SaveHistory::Clock clock = {})
    {
        document = save::SaveDocument();
        history = std::make_unique<io::SaveHistory>(historyRoot, std::move(clock));
        workflow = std::make_unique<workflow::SaveWorkflow>(document, *history, player);
    }

    bool open(const QString& path) { return workflow->load(path).done; }
    bool save() { return workflow->save().done; }

    // Types `value` into a character's number box and leaves it, as a player does.
    void type(save::CharacterField field, int value, int character = 0)
    {
        document.showCharacter(character);
        document.typeNumber(field, std::to_string(value));
        document.settle();
    }
};

}  // namespace testsupport
