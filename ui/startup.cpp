// Start-up: the window's creation work, once per run, before the first
// user event. No save file is opened here.

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

#include "save/game_tables.h"
#include "ui/home_page.h"
#include "ui/main_window.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/drop_target.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/toolkit/web_link.h"

namespace ui {
namespace {

// A troop button shows only its picture, so its checked state needs a face
// of its own that is plain at 24 x 24.
const char* const windowStyle = R"(
ui--ToggleButton { padding: 0px; border: 1px solid #a0a0a0; border-radius: 2px; background: #f6f6f6; }
ui--ToggleButton:hover { border-color: #5a8ac6; }
ui--ToggleButton:checked { background: #ffd54a; border: 2px solid #b34700; color: #000000; }
ui--ToggleButton:disabled { background: #ececec; border-color: #c8c8c8; color: #909090; }
ui--ToggleButton:checked:disabled { background: #f1e3b0; border-color: #c9a27a; }
ui--ComboBox { padding-left: 2px; }
ui--ComboBox::drop-down { width: 12px; }
ui--ComboBox#职业选择框 { font-size: 11px; }
)";

constexpr int troopColumns = 4;

}  // namespace

// windowCreated() fills and wires the controls, so it runs after createControls() has made them;
// the style sheet is set between the two steps.
MainWindow::MainWindow(save::EditingState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    createControls();
    setStyleSheet(QString::fromUtf8(windowStyle));
    windowCreated();
}

void MainWindow::windowCreated()
{
    DropTarget::registerOn(this, [this](const QStringList& paths) { filesDropped(paths); });

    const save::TableLines& lines = save::tableLines();
    for (const save::ComboEntry& entry : save::stageEntries(lines))
        关数选择框->addEntry(QString::fromStdString(entry.text), entry.value);
    // The first stage entry is selected, so the stage box never starts empty.
    关数选择框->select(0);

    save::startAfresh(state_);
    buildTroopGrid();
    for (const save::ComboEntry& entry : save::classEntries(lines, 0))
        职业选择框->addEntry(QString::fromStdString(entry.text), entry.value);

    // Handlers.
    connect(读取存档按钮, &QPushButton::clicked, this, [this] { loadButtonClicked(); });
    connect(保存按钮, &QPushButton::clicked, this, [this] { saveToFile(); });
    connect(超级按钮1, &QPushButton::clicked, this, [] { openWebAddress(QUrl(QString::fromUtf8(homePageUrl))); });
    人物选择框->onUserChoice([this] { showSelectedCharacter(); });
    关数选择框->onUserChoice([this] { stageChosen(); });
    职业选择框->onUserChoice([this] { classChosen(); });
    武器选择框->onUserChoice([this] { weaponChosen(); });
    防具选择框->onUserChoice([this] { armourChosen(); });
    // The structured bindings are copied into named captures because a lambda cannot capture a
    // structured binding by itself before C++20; each handler then knows which box and field
    // changed.
    for (const auto& [box, field] : numberBoxes_)
        box->onTextChanged([this, box = box, field = field] { numberBoxChanged(box, field); });
    金钱编辑框->onTextChanged([this] { moneyBoxChanged(); });
    for (ToggleButton* button : magicButtons_)
        button->onClick([this] { rebuildMagicBytes(); });
}

void MainWindow::buildTroopGrid()
{
    // The handler is attached to the template button 兵种按钮 before any clone of it is made below.
    兵种按钮->onClick([this] { rebuildTroopBytes(); });
    // Group by group: each group's buttons (one per picture of its list, but
    // the blank picture 0) start on a fresh row of four.
    int firstRow = 0;
    for (const int pictures : save::troopPictureListSizes) {
        // A list of 9 pictures gives 8 buttons, for pictures 1 to 8, because picture 0 is the
        // blank one.
        const int groupSize = pictures - 1;
        const auto firstOfGroup = troopButtons_.size();
        for (int n = 0; n < groupSize; ++n)
            troopButtons_.push_back(ToggleButton::cloneOf(*兵种按钮));
        for (int n = 0; n < groupSize; ++n) {
            ToggleButton* button = troopButtons_[firstOfGroup + static_cast<std::size_t>(n)];
            const int row = firstRow + n / troopColumns;
            // Buttons are 24 px apart, four to a row from x = 10. For n = 5 with firstRow = 2:
            // column 1 and row 3 give the position (34, 92).
            button->move(10 + 24 * (n % troopColumns), 20 + 24 * row);
            // Numbers count from 1 across all groups. A first group of 8 buttons takes 1 to 8, and
            // the next group starts at 9, which troopPicture maps back to a list and an index.
            const int number = static_cast<int>(firstOfGroup) + n + 1;
            const save::TroopPicture picture = save::troopPicture(number);
            button->setPicture(QPixmap(QStringLiteral(":/troops/list%1/%2.png").arg(picture.list).arg(picture.index)));
        }
        // This is a ceiling division, so a partly filled row still moves the next group down: 8
        // buttons take 2 rows, 9 take 3.
        firstRow += (groupSize + troopColumns - 1) / troopColumns;
    }
    // The clones are shown only after every one of them has been placed and given its picture.
    for (ToggleButton* button : troopButtons_)
        button->setVisible(true);
}

}  // namespace ui
