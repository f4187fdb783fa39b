#pragma once
// A player who answers the file workflow's questions as the test says, and
// remembers what was asked and told: the workflow runs as in the window,
// without a box.

#include <QString>
#include <QStringList>

#include "workflow/player.h"

namespace testsupport {

struct ScriptedPlayer : workflow::Player {
    workflow::UnsavedEditsAnswer unsavedEdits = workflow::UnsavedEditsAnswer::cancel;
    workflow::GoneSaveAnswer gone = workflow::GoneSaveAnswer::cancel;
    workflow::NewerFileAnswer newer = workflow::NewerFileAnswer::cancel;
    workflow::RestoreAnswer restore = workflow::RestoreAnswer::restore;
    bool replaceNamedFile = false;
    bool openIfNotASave = false;
    workflow::UnreadableAnswer unreadable = workflow::UnreadableAnswer::close;

    QStringList asked;                       // the questions, by name, oldest first
    QStringList told;                        // "<title>|<text>", oldest first
    workflow::ConflictReport newerConflict;  // as "存档已被修改" last gave it

    workflow::UnsavedEditsAnswer saveEditsFirst(const QString&) override
    {
        asked << QStringLiteral("unsaved edits");
        return unsavedEdits;
    }
    workflow::GoneSaveAnswer saveIsGone(const QString&) override
    {
        asked << QStringLiteral("gone");
        return gone;
    }
    workflow::NewerFileAnswer newerFile(const workflow::NewerFile& question) override
    {
        asked << QStringLiteral("newer file");
        newerConflict = question.conflict;
        return newer;
    }
    workflow::RestoreAnswer confirmRestore(const workflow::RestoreQuestion&) override
    {
        asked << QStringLiteral("restore");
        return restore;
    }
    bool replaceExisting(const workflow::ReplaceQuestion&) override
    {
        asked << QStringLiteral("replace");
        return replaceNamedFile;
    }
    bool openAnyway(const QString&, const QString&) override
    {
        asked << QStringLiteral("not a save");
        return openIfNotASave;
    }
    bool restoreAnyway(const QString&, const QString&) override
    {
        asked << QStringLiteral("restore not a save");
        return openIfNotASave;
    }
    workflow::UnreadableAnswer cannotOpen(const QString& text) override
    {
        asked << QStringLiteral("cannot open");
        told << QStringLiteral("无法读取存档|") + text;
        return unreadable;
    }
    void tell(const QString& title, const QString& text) override { told << title + QLatin1Char('|') + text; }

    // What was told since the last call, joined; the record is emptied.
    QString takeTold()
    {
        const QString all = told.join(QLatin1Char('\n'));
        told.clear();
        return all;
    }
};

}  // namespace testsupport
