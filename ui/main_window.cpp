// The window itself: its construction and start-up work, once per run,
// before the first user event (no save file is opened here). Its controls
// are laid out in window_controls.cpp, its handlers live in the files named
// in main_window.h.

#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include "save/field_limits.h"
#include "save/game_tables.h"
#include "ui/magic_buttons.h"
#include "ui/main_window.h"
#include "ui/player_aids.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/drop_target.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/troop_pictures.h"

namespace ui {
namespace {

constexpr int troopColumns = 4;

}  // namespace

MainWindow::MainWindow(save::EditingState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
{
    createControls();
    windowCreated();
    createMenus();
    helpThePlayer(*this);
}

void MainWindow::windowCreated()
{
    DropTarget::registerOn(this, [this](const QStringList& paths) { openGivenFiles(paths); });

    const save::TableLines& lines = save::tableLines();
    for (const save::ComboEntry& entry : save::stageEntries(lines))
        关数选择框->addEntry(QString::fromStdString(entry.text), entry.value);
    关数选择框->select(0);

    save::startAfresh(state_);
    buildTroopGrid();
    for (const save::ComboEntry& entry : save::classEntries(lines, 0))
        职业选择框->addEntry(QString::fromStdString(entry.text), entry.value);

    // Handlers.
    connect(读取存档按钮, &QPushButton::clicked, this, [this] { loadButtonClicked(); });
    connect(保存按钮, &QPushButton::clicked, this, [this] { saveToFile(); });
    人物选择框->onUserChoice([this] { showSelectedCharacter(); });
    关数选择框->onUserChoice([this] { stageChosen(); });
    职业选择框->onUserChoice([this] { classChosen(); });
    武器选择框->onUserChoice([this] { weaponChosen(); });
    防具选择框->onUserChoice([this] { armourChosen(); });
    for (const auto& [box, field] : numberBoxes_) {
        box->onTextChanged([this, box = box, field = field] { numberBoxChanged(box, field); });
        box->setSettledText([&limit = save::numberLimitOf(field)](const QString& text) {
            return QString::fromStdString(save::settledNumberText(limit, text.toStdString()));
        });
    }
    金钱编辑框->onTextChanged([this] { moneyBoxChanged(); });
    金钱编辑框->setSettledText(
        [](const QString& text) { return QString::fromStdString(save::settledMoneyText(text.toStdString())); });
    for (ToggleButton* button : magicButtons_)
        button->onClick([this] { rebuildMagicBytes(); });
}

void MainWindow::buildTroopGrid()
{
    兵种按钮->onClick([this] { rebuildTroopBytes(); });
    // Every picture at the scales of the screens there are, drawn for each.
    const std::vector<double> scales = troopPictureScalesForScreens();
    // Group by group: each group's buttons (one per picture of its list, but
    // the blank picture 0) start on a fresh row of four.
    int firstRow = 0;
    for (std::size_t list = 0; list < save::troopPictureListSizes.size(); ++list) {
        const int groupSize = save::troopPictureListSizes[list] - 1;
        const std::vector<QIcon> pictures = troopPictureIcons(static_cast<int>(list) + 1, scales);
        const auto firstOfGroup = troopButtons_.size();
        for (int n = 0; n < groupSize; ++n)
            troopButtons_.push_back(ToggleButton::cloneOf(*兵种按钮));
        for (int n = 0; n < groupSize; ++n) {
            ToggleButton* button = troopButtons_[firstOfGroup + static_cast<std::size_t>(n)];
            const int row = firstRow + n / troopColumns;
            button->move(10 + 24 * (n % troopColumns), 20 + 24 * row);
            const int number = static_cast<int>(firstOfGroup) + n + 1;
            button->setIcon(pictures[static_cast<std::size_t>(save::troopPicture(number).index)]);
        }
        firstRow += (groupSize + troopColumns - 1) / troopColumns;
    }
    for (ToggleButton* button : troopButtons_)
        button->setVisible(true);
    orderTabStops();
}

void MainWindow::orderTabStops()
{
    // Column by column as the window reads: the character's boxes, the spells,
    // the troop types, then the stage and money below them; the home-page
    // link, which leaves the editor, last.
    QWidget* previous = findChild<QWidget*>(QString::fromUtf8(magicButtonDescriptions.back().name));
    std::vector<QWidget*> after(troopButtons_.begin(), troopButtons_.end());
    after.insert(after.end(), {关数选择框, 金钱编辑框, 超级按钮1});
    for (QWidget* next : after) {
        setTabOrder(previous, next);
        previous = next;
    }
}

}  // namespace ui
