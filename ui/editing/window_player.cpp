/*
 * Turns each question of the file workflow into a message box over the window and maps the button
 * the player picks back to the workflow's answer. The texts are built from what each question
 * carries: paths in the system's separators, change summaries from the save core, and a glance at
 * a file's stage and money. Each box names one answer for Enter and one for Escape. In the boxes
 * that overwrite, open or restore against a warning (newerFile, replaceExisting, openAnyway,
 * restoreAnyway), Enter means cancel, so a hasty key press changes nothing.
 */
#include "ui/editing/window_player.h"

#include <QDir>
#include <QFileInfo>

#include "save/difference_summary.h"
#include "save/save_preview.h"
#include "ui/save_list/save_list_model.h"
#include "ui/toolkit/alert.h"

namespace ui {
namespace {

// On Windows the path shows with backslashes, as the system's own dialogs write it.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Summarises what would change going from the first bytes to the second; confirmRestore passes the
// save as it is now, then the version to restore.
QString differences(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to)
{
    return QString::fromStdString(save::differenceSummary(from, to));
}

// What a file holds, as 存档一览 shows it: its stage and money.
QString atAGlance(std::span<const std::uint8_t> bytes, const QString& unreadable)
{
    // A reason for being unreadable wins: the bytes are not looked at then.
    if (!unreadable.isEmpty())
        return QStringLiteral("它现在无法读取：%1").arg(unreadable);
    const std::optional<save::SavePreview> preview = save::previewOf(bytes);
    // A file that cannot be previewed and one that parses but does not look like a save get the
    // same line.
    if (!preview || !preview->plausibility.looksLikeSave)
        return QStringLiteral("它看起来不是苍穹棋局2的存档。");
    return QStringLiteral("它现在是：关数 %1，金钱 %2。")
        .arg(stageText(*preview), QString::fromStdString(preview->money));
}

// One side's changes on one line; a side that changed nothing says so.
QString sideOf(const std::vector<save::Difference>& changes)
{
    const QString text = QString::fromStdString(save::summaryOf(changes));
    return text.isEmpty() ? QStringLiteral("没有") : text;
}

// Without a who only the what shows; with who "A" and what "等级" the text is "A 等级".
QString thingOf(const workflow::BothChanged& both)
{
    return QString::fromStdString(both.who.empty() ? both.what : both.who + " " + both.what);
}

}  // namespace

using namespace workflow;

UnsavedEditsAnswer WindowPlayer::saveEditsFirst(const QString& savePath)
{
    // The buttons and keys of the system's own editors: Enter saves, Escape cancels.
    return Alert::ask<UnsavedEditsAnswer>(window_, QStringLiteral("保存存档"),
                                          QStringLiteral("是否将更改保存到“%1”？").arg(shown(savePath)),
                                          {{UnsavedEditsAnswer::save, QStringLiteral("保存(&S)")},
                                           {UnsavedEditsAnswer::discard, QStringLiteral("不保存(&N)")},
                                           {UnsavedEditsAnswer::cancel, QStringLiteral("取消")}},
                                          UnsavedEditsAnswer::save, UnsavedEditsAnswer::cancel);
}

// Enter writes the file anew at its old path, Escape cancels; nothing else is offered.
GoneSaveAnswer WindowPlayer::saveIsGone(const QString& savePath)
{
    return Alert::ask<GoneSaveAnswer>(
        window_, QStringLiteral("保存存档"),
        QStringLiteral("存档“%1”已经不在了（可能被删除或移走了）。要在原来的位置重新写入它吗？").arg(shown(savePath)),
        {{GoneSaveAnswer::writeAnew, QStringLiteral("重新写入(&W)")}, {GoneSaveAnswer::cancel, QStringLiteral("取消")}},
        GoneSaveAnswer::writeAnew, GoneSaveAnswer::cancel);
}

NewerFileAnswer WindowPlayer::newerFile(const NewerFile& question)
{
    // An empty reason means the file on disk could be read, so both sides' changes can be shown
    // and a rebase can be offered.
    const bool readable = question.unreadable.isEmpty();
    const ConflictReport& conflict = question.conflict;
    QString sides = readable ? QStringLiteral("其他程序改动了：%1\n我的修改（还没有保存）：%2")
                                   .arg(sideOf(conflict.theirs), sideOf(conflict.mine))
                             : QStringLiteral("现在的存档无法读取：%1").arg(question.unreadable);
    // Where both changed one thing, each answer says which value it keeps.
    QString rebaseKeeps;
    QString reloadKeeps;
    // For a thing both changed, with theirs 10, mine 12 and rebased 12, the lines read "等级（其他程序
    // 10，我的 12）", then "等级 12" for rebase and "等级 10" for reload.
    if (!conflict.both.empty()) {
        QStringList both;
        QStringList rebased;
        QStringList theirs;
        for (const BothChanged& thing : conflict.both) {
            both << QStringLiteral("%1（其他程序 %2，我的 %3）")
                        .arg(thingOf(thing), QString::fromStdString(thing.theirs), QString::fromStdString(thing.mine));
            rebased << thingOf(thing) + QLatin1Char(' ') + QString::fromStdString(thing.rebased);
            theirs << thingOf(thing) + QLatin1Char(' ') + QString::fromStdString(thing.theirs);
        }
        sides += QStringLiteral("\n两边都改动了：%1").arg(both.join(QStringLiteral("；")));
        rebaseKeeps = QStringLiteral("两边都改动的，结果是：%1。").arg(rebased.join(QStringLiteral("；")));
        reloadKeeps = QStringLiteral("两边都改动的，留下其他程序的：%1。").arg(theirs.join(QStringLiteral("；")));
    }
    // The rebase button comes first only when the file is readable, and its explanation leads the
    // text; the other three buttons are always there.
    QList<Alert::Choice<NewerFileAnswer>> choices;
    QString answers;
    if (readable) {
        choices.append({NewerFileAnswer::rebase, QStringLiteral("把我的修改放到新存档上(&A)")});
        answers =
            QStringLiteral("放到新存档上：读取现在的存档，再把我的修改放上去保存（可以撤销）。%1\n").arg(rebaseKeeps);
    }
    choices.append({{NewerFileAnswer::overwrite, QStringLiteral("用我的修改覆盖(&O)")},
                    {NewerFileAnswer::reload, QStringLiteral("重新读取（放弃未保存的修改）(&R)")},
                    {NewerFileAnswer::cancel, QStringLiteral("取消")}});
    answers += QStringLiteral("覆盖：整个存档写成修改器里的样子，其他程序的改动都不保留（覆盖前的文件留在备份里）。\n"
                              "重新读取：读取现在的存档，我的修改都会放弃。%1")
                   .arg(reloadKeeps);
    // Enter and Escape both mean cancel: keeping the unsaved edits and the newer file untouched
    // until the player chooses.
    return Alert::ask<NewerFileAnswer>(window_, QStringLiteral("存档已被修改"),
                                       QStringLiteral("存档“%1”在修改器读取之后被其他程序（如游戏）修改过。\n%2\n\n%3")
                                           .arg(shown(question.savePath), sides, answers),
                                       choices, NewerFileAnswer::cancel, NewerFileAnswer::cancel);
}

// Says which version comes back and what it changes, and what becomes of
// edits not saved yet.
RestoreAnswer WindowPlayer::confirmRestore(const RestoreQuestion& question)
{
    // Without a reading of the save as it is now there is no difference to show, so the reason
    // takes its place.
    const QString change = question.nowUnreadable.isEmpty()
        ? QStringLiteral("恢复后，存档与现在相比：%1").arg(differences(question.now, question.version))
        : QStringLiteral("现在的存档无法读取：%1").arg(question.nowUnreadable);
    QString text = QStringLiteral("把存档“%1”恢复为 %2 的版本？\n\n%3\n\n"
                                  "现在的存档会先留作备份（.bak），也会留在历史存档里，以后还可以恢复回来。")
                       .arg(shown(question.savePath), question.taken, change);
    QList<Alert::Choice<RestoreAnswer>> choices{{RestoreAnswer::restore, QStringLiteral("恢复(&R)")}};
    // With edits pending the single restore button is replaced by two that say what becomes of
    // those edits; cancel is added after in every case.
    if (question.editsPending) {
        // The edits of another save than this one: 先保存 saves that one, so it is named.
        const bool another = question.openSave != question.savePath;
        const QString name = QFileInfo(question.openSave).fileName();
        text += another ? QStringLiteral("\n\n修改器里的存档“%1”还有没有保存的修改：可以先把它们保存到“%2”"
                                         "（它们也会留在历史存档里），或者放弃它们。")
                              .arg(shown(question.openSave), name)
                        : QStringLiteral("\n\n还有没有保存的修改：可以先把它们保存到存档（它们也会留在历史存档里），"
                                         "或者放弃它们。");
        choices = {
            {RestoreAnswer::saveThenRestore,
             another ? QStringLiteral("先保存“%1”的修改再恢复(&S)").arg(name) : QStringLiteral("先保存修改再恢复(&S)")},
            {RestoreAnswer::discardThenRestore, QStringLiteral("放弃修改并恢复(&D)")}};
    }
    choices.append({RestoreAnswer::cancel, QStringLiteral("取消")});
    // Enter takes the first button: restore, or 先保存…再恢复 when edits are pending, so the edits are
    // not dropped by default.
    return Alert::ask<RestoreAnswer>(window_, QStringLiteral("恢复此版本"), text, choices, choices.front().answer,
                                     RestoreAnswer::cancel);
}

// The enum's 0 and 1 follow the order of the two button texts, and the result is compared with the
// enum, so the buttons must keep that order.
bool WindowPlayer::replaceExisting(const ReplaceQuestion& question)
{
    enum { replace, cancel };
    return Alert::ask(window_, QStringLiteral("替换存档"),
                      QStringLiteral("“%1”已经存在。%2\n\n要用新的内容替换它吗？"
                                     "替换前的文件会先留作备份（.bak），也会留在历史存档里，以后还可以恢复回来。")
                          .arg(shown(question.path), atAGlance(question.onDisk, question.unreadable)),
                      {QStringLiteral("替换(&R)"), QStringLiteral("取消")}, cancel, cancel) == replace;
}

// Enter and Escape both cancel; only the button itself reads a file that does not look like a
// save.
bool WindowPlayer::openAnyway(const QString& path, const QString& reason)
{
    enum { open, cancel };
    return Alert::ask(window_, QStringLiteral("读取存档"),
                      QStringLiteral("这个文件看起来不是苍穹棋局2的存档：%1。\n\n“%2”\n\n"
                                     "仍然读取的话，修改器照常显示它，只有保存时才会写入这个文件。")
                          .arg(reason, shown(path)),
                      {QStringLiteral("仍然读取(&O)"), QStringLiteral("取消")}, cancel, cancel) == open;
}

// As openAnyway, but for restoring a history version; taken is the time shown for that version.
bool WindowPlayer::restoreAnyway(const QString& taken, const QString& reason)
{
    enum { restore, cancel };
    return Alert::ask(window_, QStringLiteral("恢复此版本"),
                      QStringLiteral("%1 的这个版本看起来不是苍穹棋局2的存档：%2。\n\n"
                                     "仍然恢复的话，存档会被换成这个文件；现在的存档留在备份和历史存档里。")
                          .arg(taken, reason),
                      {QStringLiteral("仍然恢复(&R)"), QStringLiteral("取消")}, cancel, cancel) == restore;
}

// Enter opens the history window, where an earlier readable version may be found; Escape closes
// the box.
UnreadableAnswer WindowPlayer::cannotOpen(const QString& text)
{
    return Alert::ask<UnreadableAnswer>(window_, QStringLiteral("无法读取存档"), text,
                                        {{UnreadableAnswer::openHistory, QStringLiteral("历史存档(&H)…")},
                                         {UnreadableAnswer::close, QStringLiteral("关闭")}},
                                        UnreadableAnswer::openHistory, UnreadableAnswer::close);
}

// Only a message: there is no answer to return.
void WindowPlayer::tell(const QString& title, const QString& text)
{
    Alert::showError(window_, title, text);
}

}  // namespace ui
