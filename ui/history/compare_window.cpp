/*
 * The constructor builds the description, a three-column list and the buttons, then runs compare.
 * compare reads each side, either the bytes it is given or its file on disk, and keeps those
 * bytes. It then fills the list from save::differences, left before right. After filling, the
 * columns and the window are sized from the font's measure of sample texts, capped to a share of
 * the screen. A side's button hands its action the exact bytes that were compared, then closes the
 * window.
 */
#include "ui/history/compare_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "io/save_file_io.h"
#include "save/save_differences.h"
#include "ui/toolkit/owner_zoom.h"
#include "ui/toolkit/screen_fit.h"

namespace ui {
namespace {

// The order of the list's columns; rows and tooltips are indexed by these.
enum Column { whatColumn, leftColumn, rightColumn };

const QString sameText = QStringLiteral("相同");

// Puts a mnemonic after the action's text: "恢复此版本" with "1" gives "恢复此版本(&1)", so Alt+1 presses
// it.
QString sideButtonText(const ComparedSave& side, const char* accelerator)
{
    return QStringLiteral("%1(&%2)").arg(side.actionText, QString::fromLatin1(accelerator));
}

}  // namespace

CompareWindow::CompareWindow(QWidget* parent, ComparedSave left, ComparedSave right)
    : QDialog(parent)
    , left_(std::move(left))
    , right_(std::move(right))
{
    setObjectName(QStringLiteral("比较存档窗口"));
    followOwnersZoom(this);
    fitToScreen(this);  // whole on any screen, at any scale
    // The window frees itself when closed, so one made with new by its caller needs no other
    // owner.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("比较存档 - %1 与 %2").arg(left_.heading, right_.heading));

    比较说明 = new QLabel(this);
    比较说明->setObjectName(QStringLiteral("比较说明"));
    比较说明->setWordWrap(true);
    比较说明->setTextInteractionFlags(Qt::TextSelectableByMouse);

    差别列表 = new QTreeWidget(this);
    差别列表->setObjectName(QStringLiteral("差别列表"));
    差别列表->setRootIsDecorated(false);
    差别列表->setColumnCount(3);
    差别列表->setHeaderLabels({QStringLiteral("项目"), left_.heading, right_.heading});
    差别列表->setWordWrap(true);
    差别列表->header()->setStretchLastSection(true);

    左边按钮 = new QPushButton(sideButtonText(left_, "1"), this);
    左边按钮->setObjectName(QStringLiteral("左边按钮"));
    // A side with no action gets no button; compare may still disable a visible one whose side
    // cannot be read.
    左边按钮->setVisible(bool(left_.action));
    右边按钮 = new QPushButton(sideButtonText(right_, "2"), this);
    右边按钮->setObjectName(QStringLiteral("右边按钮"));
    右边按钮->setVisible(bool(right_.action));
    关闭按钮 = new QPushButton(QStringLiteral("关闭"), this);
    关闭按钮->setObjectName(QStringLiteral("关闭按钮"));
    // Only 关闭 answers Enter, so Enter never opens or restores a save.
    for (QPushButton* button : {左边按钮, 右边按钮})
        button->setAutoDefault(false);
    关闭按钮->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(左边按钮);
    buttons->addWidget(右边按钮);
    buttons->addStretch();
    buttons->addWidget(关闭按钮);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(比较说明);
    layout->addWidget(差别列表, 1);
    layout->addLayout(buttons);

    // Done with the comparison: the save is open, or the version back (and
    // the .bak then holds what the save held).
    connect(左边按钮, &QPushButton::clicked, this, [this] {
        // The bytes captured by compare, not a new read, so what is acted on is what the columns
        // showed.
        left_.action(leftShown_);
        close();
    });
    connect(右边按钮, &QPushButton::clicked, this, [this] {
        right_.action(rightShown_);
        close();
    });
    connect(关闭按钮, &QPushButton::clicked, this, &QDialog::reject);

    // Filled before the window is sized; the widths come from fixed sample texts, not from the
    // rows.
    compare();

    const QFontMetrics metrics = fontMetrics();
    // Each measured width gets 24 pixels of padding; the right column takes whatever the stretch
    // leaves.
    差别列表->setColumnWidth(whatColumn, metrics.horizontalAdvance(QStringLiteral("伊克贝尔多 攻击修正")) + 24);
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral("修改器里的存档（save00.dat） 大剑师(3)")) + 24;
    差别列表->setColumnWidth(leftColumn, valueWidth);
    const QRect screen = (parent ? parent->screen() : this->screen())->availableGeometry();
    // Width is the name column, two value columns and 48 pixels of margins; height is 26 lines.
    // Each is capped at 9/10 and 8/10 of the screen's available area, the parent's screen when
    // there is one. On an available width of 1000, a wanted width of 950 becomes 900.
    resize(std::min(差别列表->columnWidth(whatColumn) + 2 * valueWidth + 48, screen.width() * 9 / 10),
           std::min(metrics.lineSpacing() * 26, screen.height() * 8 / 10));
}

namespace {

io::ReadResult readSide(const ComparedSave& side)
{
    // A side given as bytes is compared as it is, with no file read.
    if (side.shown)
        return {*side.shown, {}, {}};
    return io::readSaveFile(side.path);
}

}  // namespace

void CompareWindow::compare()
{
    const io::ReadResult leftRead = readSide(left_);
    const io::ReadResult rightRead = readSide(right_);
    // Stored even when a read fails; that side's button is then disabled below, so these bytes are
    // never acted on.
    leftShown_ = leftRead.bytes;
    rightShown_ = rightRead.bytes;
    左边按钮->setEnabled(leftRead.ok());
    右边按钮->setEnabled(rightRead.ok());
    // Each side by the name a player knows it by; where its file lies, on hovering.
    const auto named = [](const ComparedSave& side) { return side.named.isEmpty() ? side.heading : side.named; };
    比较说明->setToolTip(QStringLiteral("左边：%1\n右边：%2")
                             .arg(QDir::toNativeSeparators(left_.path), QDir::toNativeSeparators(right_.path)));
    差别列表->clear();
    // When both sides fail, only the left one's path and error are shown, since leftFailed is then
    // true.
    if (!leftRead.ok() || !rightRead.ok()) {
        const bool leftFailed = !leftRead.ok();
        比较说明->setText(QStringLiteral("无法比较：“%1”读不出来：%2")
                              .arg(QDir::toNativeSeparators(leftFailed ? left_.path : right_.path),
                                   leftFailed ? leftRead.error : rightRead.error));
        return;
    }
    const std::vector<save::Difference> differences = save::differences(leftRead.bytes, rightRead.bytes);
    比较说明->setText(QStringLiteral("左边：%1\n右边：%2\n%3")
                          .arg(named(left_), named(right_),
                               differences.empty()
                                   ? sameText
                                   : QStringLiteral("%1 处不同；魔法与召唤和兵种，每边只写出它有而另一边没有的。")
                                         .arg(differences.size())));
    if (differences.empty()) {
        // A single row across all columns, so an empty comparison still shows 相同 in the list.
        auto* row = new QTreeWidgetItem(差别列表, {sameText});
        row->setFirstColumnSpanned(true);
        return;
    }
    for (const save::Difference& difference : differences) {
        const QString what =
            QString::fromStdString(difference.who.empty() ? difference.what : difference.who + " " + difference.what);
        auto* row = new QTreeWidgetItem(
            差别列表, {what, QString::fromStdString(difference.before), QString::fromStdString(difference.after)});
        if (difference.what.empty()) {
            // The bytes the editor does not show: one line across the columns.
            row->setText(whatColumn, QString::fromStdString(difference.change));
            row->setFirstColumnSpanned(true);
        }
        // Every cell's tooltip carries the change text, including on a row that spans the columns.
        for (int column = 0; column < 3; ++column)
            row->setToolTip(column, QString::fromStdString(difference.change));
    }
}

}  // namespace ui
