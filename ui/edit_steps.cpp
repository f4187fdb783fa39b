// Undo and redo, and what the window shows of the edits: the title's mark
// while Save would change the file, a mark before each character that Save
// would change, and the status line.
//
// A step is filed when an edit is finished: a number box left or Enter
// pressed in it, a list choice, a toggle click, a command. The values that
// showing a character files are no step of their own.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "io/save_file_io.h"
#include "save/game_tables.h"
#include "save/pending_changes.h"
#include "ui/main_window.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_button.h"

namespace ui {
namespace {

const QString changedMark = QStringLiteral("● ");

}  // namespace

MainWindow::~MainWindow()
{
    // The controls outlive the members; a box losing the focus as it goes
    // must not reach the undo history then.
    for (QObject* control : 客户区->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

void MainWindow::connectEditSteps()
{
    // Each runs after the control's own handler, connected when it was made.
    std::vector<EditBox*> boxes{金钱编辑框};
    for (const auto& numberBox : numberBoxes_)
        boxes.push_back(numberBox.first);
    for (EditBox* box : boxes) {
        connect(box, &QLineEdit::editingFinished, this, [this] { fileStep(); });
        connect(box, &QLineEdit::textEdited, this, [this] { refreshEditMarks(); });
    }
    for (ComboBox* list : {关数选择框, 职业选择框, 武器选择框, 防具选择框})
        connect(list, &QComboBox::activated, this, [this] { fileStep(); });
    std::vector<ToggleButton*> toggles(magicButtons_.begin(), magicButtons_.end());
    toggles.insert(toggles.end(), troopButtons_.begin(), troopButtons_.end());
    for (ToggleButton* toggle : toggles)
        connect(toggle, &QAbstractButton::clicked, this, [this] { fileStep(); });
    connect(人物选择框, &QComboBox::activated, this, [this] {
        undoHistory_.amendPresent(editSnapshot());
        refreshEditMarks();
    });
}

save::EditSnapshot MainWindow::editSnapshot() const
{
    return save::snapshotOf(state_, campaignValues());
}

void MainWindow::fileStep(const QString& name)
{
    if (!保存按钮->isEnabled())
        return;  // nothing is loaded
    const save::EditSnapshot now = editSnapshot();
    const QString stepName =
        name.isEmpty() ? QString::fromStdString(save::describeChange(undoHistory_.present(), now)) : name;
    if (undoHistory_.fileStep(now, stepName.toStdString()) && !stepName.isEmpty())
        showStatus(stepName);
    refreshEditMarks();
}

void MainWindow::undo()
{
    fileStep();  // a number still being typed is undone as a step of its own
    const save::EditSnapshot before = undoHistory_.present();
    if (const auto name = undoHistory_.undo()) {
        showRestoredEdits(before);
        showStatus(QStringLiteral("已撤销：") + QString::fromStdString(*name));
    }
}

void MainWindow::redo()
{
    fileStep();  // typing after an undo drops what could be redone
    const save::EditSnapshot before = undoHistory_.present();
    if (const auto name = undoHistory_.redo()) {
        showRestoredEdits(before);
        showStatus(QStringLiteral("已重做：") + QString::fromStdString(*name));
    }
}

void MainWindow::showRestoredEdits(const save::EditSnapshot& before)
{
    const save::EditSnapshot& restored = undoHistory_.present();
    save::restoreSnapshot(state_, restored);
    // The character the step changed comes into view.
    const std::vector<int> changed = save::charactersChangedBetween(before, restored);
    if (!changed.empty() && std::find(changed.begin(), changed.end(), characterIndex()) == changed.end())
        人物选择框->select(changed.front());
    金钱编辑框->writeText(QString::fromStdString(restored.campaign.moneyText));
    关数选择框->select(restored.campaign.stageSelection);
    showSelectedCharacter();
    undoHistory_.amendPresent(editSnapshot());
    refreshEditMarks();
}

void MainWindow::refreshEditMarks()
{
    const bool loaded = 保存按钮->isEnabled();
    setWindowModified(loaded && save::hasUnsavedEdits(state_, campaignValues()));
    for (int c = 0; c < save::characterCount && c < 人物选择框->count(); ++c) {
        const QString name = QString::fromUtf8(save::characterNames[static_cast<std::size_t>(c)]);
        const QString shown = save::characterChangesFile(state_, c) ? changedMark + name : name;
        if (人物选择框->itemText(c) != shown)
            人物选择框->setEntryText(c, shown);
    }
    // An edit not yet filed (a number being typed) can be undone too.
    const bool unfiled = loaded && !save::sameEdits(editSnapshot(), undoHistory_.present());
    撤销动作->setEnabled(loaded && (undoHistory_.canUndo() || unfiled));
    重做动作->setEnabled(loaded && undoHistory_.canRedo() && !unfiled);
}

void MainWindow::saveLoaded(const QString& path)
{
    undoHistory_.startFresh(editSnapshot());
    for (QAction* a : needASave_)
        a->setEnabled(true);
    if (!(QFileInfo(path).permissions() & QFileDevice::WriteOwner))
        showStatus(QStringLiteral("这个存档是只读的：保存前请去掉只读属性"));
    else
        showStatus(QStringLiteral("已读取 %1").arg(QFileInfo(path).fileName()));
    refreshEditMarks();
}

void MainWindow::editsSaved(const QString& path, bool backedUp)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (backedUp)
        showStatus(QStringLiteral("已保存 %1 · 备份 %2").arg(time, QFileInfo(io::backupPathFor(path)).fileName()));
    else
        showStatus(QStringLiteral("已保存 %1 · 没有备份").arg(time));
    refreshEditMarks();
}

}  // namespace ui
