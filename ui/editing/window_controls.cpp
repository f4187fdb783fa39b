// Every control of the window, with its place, size and texts. What waits
// for a save is enabled or not as the document says (drawOpenSave()).

#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <string_view>
#include <vector>

#include "save/field_limits.h"
#include "save/game_tables.h"
#include "save/layout.h"
#include "ui/startup/fonts.h"
#include "ui/about/home_page.h"
#include "ui/editing/magic_buttons.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/screen_fit.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/toolkit/toggle_grid.h"

namespace ui {
namespace {

using Field = save::CharacterField;

// The area below the menu bar that holds every control; it keeps this size.
constexpr int clientWidth = 441;
constexpr int clientHeight = 479;

template <typename Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(left, top, width, height);
    return control;
}

Label* label(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height)
{
    auto* l = place(new Label(parent), name, left, top, width, height);
    l->setText(QString::fromUtf8(text));
    l->setTextColour(labelGrey);
    return l;
}

EditBox* editBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxCharacters,
                 EditBox::InputMode mode)
{
    auto* box = place(new EditBox(parent), name, left, top, width, height);
    box->setMaxCharacters(maxCharacters);
    box->setInputMode(mode);
    box->setCentred(true);
    return box;
}

ComboBox* comboBox(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    return place(new ComboBox(parent), name, left, top, width, height);
}

QFrame* separator(QWidget* parent, const char* name, int top)
{
    auto* line = place(new QFrame(parent), name, 8, top, 104, 8);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

void MainWindow::createControls()
{
    using Mode = EditBox::InputMode;
    setObjectName(QStringLiteral("窗口"));
    // The title carries a mark while Save would change the file.
    setWindowTitle(programTitle + QStringLiteral("[*]"));
    // The controls keep fixed places on an area of their own, between the
    // menu bar and the status line; on a screen too small for the whole
    // window that area scrolls, and the menu bar and status line stay in view.
    客户区 = new QWidget(this);
    客户区->setObjectName(QStringLiteral("客户区"));
    客户区->setFixedSize(clientWidth, clientHeight);
    setCentralWidget(scrollingArea(客户区));

    存档路径框 = editBox(客户区, "存档路径框", 8, 8, 300, 20, 32767, Mode::Normal);
    存档路径框->setCentred(false);
    存档路径框->setEnabled(false);  // it only shows the open save; 读取存档 chooses one
    读取存档按钮 = place(new QPushButton(QStringLiteral("读取存档"), 客户区), "读取存档按钮", 312, 7, 60, 24);
    保存按钮 = place(new QPushButton(QStringLiteral("保存存档"), 客户区), "保存按钮", 371, 7, 60, 24);

    人物选择框 = comboBox(客户区, "人物选择框", 8, 40, 104, 20);
    for (int i = 0; i < save::characterCount; ++i)
        人物选择框->addEntry(QString::fromUtf8(save::characterNames[static_cast<std::size_t>(i)]), save::recordBase(i));
    人物选择框->select(0);
    职业标签 = label(客户区, "职业标签", save::wordOf(Field::classCode), 8, 64, 30, 16);
    职业选择框 = comboBox(客户区, "职业选择框", 35, 63, 77, 18);
    // A size smaller, so that the longest names, such as 皇家侍卫(4), fit the narrow box.
    QFont classFont = font();
    classFont.setPixelSize(11);
    职业选择框->setFont(classFont);
    外形框1 = separator(客户区, "外形框1", 96);
    等级标签 = label(客户区, "等级标签", save::wordOf(Field::level), 8, 112, 48, 16);
    等级编辑框 = editBox(客户区, "等级编辑框", 67, 112, 44, 18, 3, Mode::Byte);
    经验标签 = label(客户区, "经验标签", save::wordOf(Field::experience), 8, 136, 48, 16);
    经验编辑框 = editBox(客户区, "经验编辑框", 67, 135, 44, 18, 4, Mode::Byte);
    外形框2 = separator(客户区, "外形框2", 168);
    武器标签 = label(客户区, "武器标签", save::wordOf(Field::weaponCode), 8, 181, 24, 24);
    武器选择框 = comboBox(客户区, "武器选择框", 44, 183, 68, 20);
    防具标签 = label(客户区, "防具标签", save::wordOf(Field::armourCode), 9, 208, 24, 24);
    防具选择框 = comboBox(客户区, "防具选择框", 44, 210, 68, 20);
    外形框3 = separator(客户区, "外形框3", 240);

    基础能力栏 = place(new GroupBox(客户区), "基础能力栏", 8, 252, 104, 123);
    基础能力栏->setTitle(QStringLiteral("基础能力"));
    攻击标签 = label(基础能力栏, "攻击标签", save::wordOf(Field::attack), 8, 14, 50, 16);
    攻击编辑框 = editBox(基础能力栏, "攻击编辑框", 64, 13, 30, 16, 3, Mode::Unsigned);
    防御标签 = label(基础能力栏, "防御标签", save::wordOf(Field::defence), 8, 31, 50, 16);
    防御编辑框 = editBox(基础能力栏, "防御编辑框", 64, 30, 30, 16, 3, Mode::Unsigned);
    攻击修正标签 = label(基础能力栏, "攻击修正标签", save::wordOf(Field::attackModifier), 8, 50, 50, 16);
    攻击修正框 = editBox(基础能力栏, "攻击修正框", 64, 47, 30, 16, 3, Mode::Unsigned);
    防御修正标签 = label(基础能力栏, "防御修正标签", save::wordOf(Field::defenceModifier), 8, 67, 50, 16);
    防御修正框 = editBox(基础能力栏, "防御修正框", 64, 64, 30, 16, 3, Mode::Unsigned);
    魔法值标签 = label(基础能力栏, "魔法值标签", save::wordOf(Field::magicPoints), 9, 83, 50, 16);
    魔法值编辑框 = editBox(基础能力栏, "魔法值编辑框", 64, 82, 30, 16, 3, Mode::Unsigned);
    魔法防御标签 = label(基础能力栏, "魔法防御标签", "魔法防御", 9, 99, 50, 16);
    魔法防御编辑框 = editBox(基础能力栏, "魔法防御编辑框", 64, 99, 30, 16, 3, Mode::Normal);

    魔法栏 = place(new GroupBox(客户区), "魔法栏", 120, 32, 185, 345);
    魔法栏->setTitle(QStringLiteral("魔法栏"));
    createMagicGrid();

    分组框1 = place(new GroupBox(客户区), "分组框1", 312, 32, 120, 440);
    兵种按钮 = place(new ToggleButton(分组框1), "兵种按钮", 144, 416, 24, 24);
    兵种按钮->setIconSize(QSize(24, 24));
    兵种按钮->setEnabled(false);
    兵种按钮->setVisible(false);

    关数标签 = label(客户区, "关数标签", "关数", 8, 386, 25, 20);
    关数选择框 = comboBox(客户区, "关数选择框", 34, 386, 270, 20);
    金钱标签 = label(客户区, "金钱标签", "金钱", 6, 410, 25, 20);
    金钱编辑框 = editBox(客户区, "金钱编辑框", 34, 410, 270, 18, 6, Mode::Unsigned);

    超级按钮1 = place(new QPushButton(QString::fromUtf8(homePageCaption), 客户区), "超级按钮1", 8, 447, 296, 24);
    // 黑体 where the system has it, the application's Chinese font elsewhere.
    QFont linkFont = font();
    if (const QString heiti = firstInstalledFamily({"SimHei", "黑体", "Heiti SC"}); !heiti.isEmpty())
        linkFont.setFamilies({heiti});
    linkFont.setPixelSize(16);
    linkFont.setBold(true);
    超级按钮1->setFont(linkFont);
    超级按钮1->setToolTip(*homePageUrl ? QStringLiteral("在浏览器中打开 %1").arg(QString::fromUtf8(homePageUrl))
                                       : QStringLiteral("关于本程序：名称和版本"));

    const QString fixed = QStringLiteral("魔法防御只作显示，不能修改。");
    魔法防御编辑框->setEnabled(false);
    魔法防御编辑框->setToolTip(fixed);
    魔法防御标签->setToolTip(fixed);

    菜单栏 = menuBar();
    菜单栏->setObjectName(QStringLiteral("菜单栏"));
    状态栏 = statusBar();
    状态栏->setObjectName(QStringLiteral("状态栏"));
    状态栏->setSizeGripEnabled(false);
    // The window is as large as its parts, and the player cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::createMagicGrid()
{
    std::vector<ToggleGrid::Cell> cells;
    for (const MagicButtonDescription& d : magicButtonDescriptions)
        cells.push_back(
            {QRect(d.left, d.top, d.width, magicButtonHeight), QString::fromUtf8(save::magicName(d.name)), QIcon()});
    // Named by their captions; the tooltips say what each does.
    const auto tip = [](int cell) {
        return QString::fromUtf8(magicButtonDescriptions[static_cast<std::size_t>(cell)].tooltip);
    };
    魔法格 = new ToggleGrid(魔法栏, std::move(cells), {{}, tip});
    魔法格->setObjectName(QStringLiteral("魔法格"));
    QFont captionFont = font();
    captionFont.setPixelSize(11);
    魔法格->setFont(captionFont);
    for (std::size_t bit = 0; bit < save::magicBitButtons.size(); ++bit)
        for (std::size_t cell = 0; cell < magicButtonDescriptions.size(); ++cell)
            if (std::string_view(save::magicBitButtons[bit]) == magicButtonDescriptions[cell].name)
                magicCells_[bit] = static_cast<int>(cell);
}

}  // namespace ui
