// The window itself: its construction and start-up work, once per run,
// before the first user event (no save file is opened here). Its controls
// are laid out in window_controls.cpp, its handlers live in the files named
// in main_window.h.

#include <QApplication>
#include <QImageReader>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include "save/game_tables.h"
#include "ui/main_window.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/drop_target.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_button.h"

namespace ui {
namespace {

constexpr int troopColumns = 4;
constexpr int troopPictureSize = 24;

// The strip of troop pictures of list `list`, picture n at x = 24 n. Named as
// PNG outright, so that no other image reader is loaded to look at it.
QPixmap troopStrip(int list)
{
    QImageReader reader(QStringLiteral(":/troops/list%1.png").arg(list), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The greyed look of disabled buttons, made once per strip rather than once
// per button, the same way Qt greys an icon.
QPixmap greyed(const QPixmap& strip)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, strip, &option);
}

}  // namespace

MainWindow::MainWindow(save::EditingState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
{
    createControls();
    windowCreated();
    createMenus();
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
    for (const auto& [box, field] : numberBoxes_)
        box->onTextChanged([this, box = box, field = field] { numberBoxChanged(box, field); });
    金钱编辑框->onTextChanged([this] { moneyBoxChanged(); });
    for (ToggleButton* button : magicButtons_)
        button->onClick([this] { rebuildMagicBytes(); });
}

void MainWindow::buildTroopGrid()
{
    兵种按钮->onClick([this] { rebuildTroopBytes(); });
    // Group by group: each group's buttons (one per picture of its list, but
    // the blank picture 0) start on a fresh row of four.
    int firstRow = 0;
    for (std::size_t list = 0; list < save::troopPictureListSizes.size(); ++list) {
        const int groupSize = save::troopPictureListSizes[list] - 1;
        const QPixmap strip = troopStrip(static_cast<int>(list) + 1);
        const QPixmap greyStrip = greyed(strip);
        const auto firstOfGroup = troopButtons_.size();
        for (int n = 0; n < groupSize; ++n)
            troopButtons_.push_back(ToggleButton::cloneOf(*兵种按钮));
        for (int n = 0; n < groupSize; ++n) {
            ToggleButton* button = troopButtons_[firstOfGroup + static_cast<std::size_t>(n)];
            const int row = firstRow + n / troopColumns;
            button->move(10 + 24 * (n % troopColumns), 20 + 24 * row);
            const int number = static_cast<int>(firstOfGroup) + n + 1;
            const QRect piece(troopPictureSize * save::troopPicture(number).index, 0, troopPictureSize,
                              troopPictureSize);
            button->setPicture(strip.copy(piece), greyStrip.copy(piece));
        }
        firstRow += (groupSize + troopColumns - 1) / troopColumns;
    }
    for (ToggleButton* button : troopButtons_)
        button->setVisible(true);
}

}  // namespace ui
