// The window itself: its construction and start-up work, once per run,
// before the first user event (no save file is opened here), and the one
// place that shows what the document's operations changed. Its controls are
// laid out in window_controls.cpp; the character panel draws them.

#include <QAction>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include "save/field_limits.h"
#include "ui/editing/character_panel.h"
#include "save/game_tables.h"
#include "ui/editing/main_window.h"
#include "ui/editing/player_aids.h"
#include "ui/startup/settings_written_later.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/drop_target.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/toolkit/toggle_grid.h"
#include "ui/editing/troop_pictures.h"
#include "ui/editing/window_zoom.h"

namespace ui {
namespace {

constexpr int troopColumns = 4;

}  // namespace

MainWindow::MainWindow(save::SaveDocument& document, QWidget* parent)
    : QMainWindow(parent)
    , document_(document)
{
    createControls();
    connectControls();
    createMenus();
    helpThePlayer(*this);
    zoomTo(rememberedZoomStep(), false);
}

MainWindow::~MainWindow()
{
    // The panel goes first, taking its handlers from the controls; nothing
    // else of the window may be reached as the controls go.
    panel_.reset();
    for (QObject* control : 客户区->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

void MainWindow::connectControls()
{
    DropTarget::registerOn(this, [this](const QStringList& paths) { openGivenFiles(paths); });

    const save::TableLines& lines = save::tableLines();
    for (const save::ComboEntry& entry : save::stageEntries(lines))
        关数选择框->addEntry(QString::fromStdString(entry.text), entry.value);
    关数选择框->select(0);

    buildTroopGrid();
    for (const save::ComboEntry& entry : save::classEntries(lines, 0))
        职业选择框->addEntry(QString::fromStdString(entry.text), entry.value);

    connect(读取存档按钮, &QPushButton::clicked, this, [this] { loadButtonClicked(); });
    connect(保存按钮, &QPushButton::clicked, this, [this] { saveToFile(); });
    using save::CharacterField;
    panel_ = std::make_unique<CharacterPanel>(
        CharacterPanel::Controls{人物选择框,
                                 职业选择框,
                                 武器选择框,
                                 防具选择框,
                                 {{{等级编辑框, 等级标签, CharacterField::level},
                                   {经验编辑框, 经验标签, CharacterField::experience},
                                   {攻击编辑框, 攻击标签, CharacterField::attack},
                                   {防御编辑框, 防御标签, CharacterField::defence},
                                   {攻击修正框, 攻击修正标签, CharacterField::attackModifier},
                                   {防御修正框, 防御修正标签, CharacterField::defenceModifier},
                                   {魔法值编辑框, 魔法值标签, CharacterField::magicPoints}}},
                                 金钱编辑框,
                                 金钱标签,
                                 关数选择框,
                                 魔法格,
                                 magicCells_,
                                 兵种格},
        document_, [this](const save::ChangeReport& report) { documentChanged(report); });
}

namespace {

// 撤销 and 重做 name the step they take ("撤销：攻击 20→55（艾尔文）"), cut
// short when long, so the menu says what the key will do.
QString stepCaption(const QString& verb, const std::string& step, QChar key)
{
    constexpr qsizetype longest = 24;
    QString name = QString::fromStdString(step);
    if (name.size() > longest)
        name = name.left(longest - 1) + QChar(0x2026);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return name.isEmpty() ? QStringLiteral("%1(&%2)").arg(verb, key)
                          : QStringLiteral("%1：%2(&%3)").arg(verb, name, key);
}

}  // namespace

void MainWindow::documentChanged(const save::ChangeReport& report)
{
    panel_->draw();
    drawOpenSave();
    setWindowModified(report.saveWouldChangeFile);
    撤销动作->setEnabled(document_.canUndo());
    重做动作->setEnabled(document_.canRedo());
    撤销动作->setText(stepCaption(QStringLiteral("撤销"), document_.undoName(), QLatin1Char('U')));
    重做动作->setText(stepCaption(QStringLiteral("重做"), document_.redoName(), QLatin1Char('R')));
    if (!report.status.empty())
        showStatus(QString::fromStdString(report.status));
    if (document_.fileRevision() != drawnFileRevision_) {
        drawnFileRevision_ = document_.fileRevision();
        emit openSaveFileChanged(savePath());
    }
}

void MainWindow::buildTroopGrid()
{
    // Every picture at the scales of the screens there are, drawn for each.
    const std::vector<double> scales = troopPictureScalesForScreens();
    // Group by group: each group's toggles (one per picture of its list, but
    // the blank picture 0) start on a fresh row of four, 24 pixels a side.
    std::vector<ToggleGrid::Cell> cells;
    int firstRow = 0;
    for (std::size_t list = 0; list < save::troopPictureListSizes.size(); ++list) {
        const int groupSize = save::troopPictureListSizes[list] - 1;
        const std::vector<QIcon> pictures = troopPictureIcons(static_cast<int>(list) + 1, scales);
        for (int n = 0; n < groupSize; ++n) {
            const int row = firstRow + n / troopColumns;
            const int number = static_cast<int>(cells.size()) + 1;
            cells.push_back({QRect(10 + 24 * (n % troopColumns), 20 + 24 * row, 24, 24), QString(),
                             pictures[static_cast<std::size_t>(save::troopPicture(number).index)]});
        }
        firstRow += (groupSize + troopColumns - 1) / troopColumns;
    }
    // A troop picture is named by its number and group, for screen readers and in its tooltip alike.
    const auto name = [](int cell) { return QString::fromStdString(save::troopTypeName(cell + 1)); };
    兵种格 = new ToggleGrid(分组框1, std::move(cells), {name, name}, 兵种按钮->iconSize());
    兵种格->setObjectName(QStringLiteral("兵种格"));
    兵种格->show();
    orderTabStops();
}

void MainWindow::orderTabStops()
{
    // Column by column as the window reads: the character's boxes, the spells,
    // the troop types, then the stage and money below them; the home-page
    // link, which leaves the editor, last.
    QWidget* previous = 魔法格;
    const std::vector<QWidget*> after{兵种格, 关数选择框, 金钱编辑框, 超级按钮1};
    for (QWidget* next : after) {
        setTabOrder(previous, next);
        previous = next;
    }
}

}  // namespace ui
