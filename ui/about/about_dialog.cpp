/*
 * Builds the about box, wires its controls and shows it without blocking. Each call first looks
 * among the parent's direct children for a visible dialog of the same object name; a closed one
 * still awaiting deletion is skipped, so a fresh box is built. The licence text and the component
 * notices are read once per box and copied into the lambdas, which outlive this function through
 * their connections. The text view starts on the program's licence: choosing a component row shows
 * that component's notice, and the licence button clears the row and shows the licence again.
 */
#include "ui/about/about_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/about/home_page.h"
#include "ui/about/third_party_notices.h"
#include "ui/startup/green_mode.h"
#include "ui/toolkit/owner_zoom.h"
#include "ui/toolkit/screen_fit.h"
#include "ui/toolkit/web_link.h"

namespace ui {

namespace {

const char* const programName = "PC 苍穹棋局2 存档修改器";

// Returns the same pointer, so a widget can be created and named in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// Word wrap keeps long sentences within the dialog's width instead of widening it.
QLabel* paragraph(const QString& text, const char* name)
{
    auto* label = named(new QLabel(text), name);
    label->setWordWrap(true);
    return label;
}

// Where the program and its source come from; the home page only when the
// build names one.
QString originText()
{
    QString text = QStringLiteral("向你提供本程序的人须同时向你提供它的完整源代码（含构建脚本）。本程序所含的 Qt "
                                  "等第三方组件的版本、许可证与源代码来源见下表，你可以用修改过的 Qt "
                                  "重新构建并链接本程序。");
    const QString homePage = QString::fromUtf8(homePageUrl);
    // An empty URL adds no link line. The URL is escaped because the label is switched to rich
    // text below.
    if (!homePage.isEmpty())
        text += QStringLiteral("<br>主页与源代码：<a href=\"%1\">%2</a>")
                    .arg(homePage.toHtmlEscaped(), homePage.toHtmlEscaped());
    return text;
}

// A header of name, version, licence and source, a blank line, then the licence files' text.
QString noticeText(const ComponentNotice& notice)
{
    return QStringLiteral("%1\n版本：%2\n许可证：%3\n源代码：%4\n\n%5")
        .arg(notice.name, notice.version, notice.licence, notice.source, notice.text);
}

}  // namespace

void showAboutDialog(QWidget* parent)
{
    const QString dialogName = QStringLiteral("关于对话框");
    // One box at a time; a closed one waits only for its deletion.
    const QList<QDialog*> boxes =
        parent ? parent->findChildren<QDialog*>(dialogName, Qt::FindDirectChildrenOnly) : QList<QDialog*>{};
    // With no parent the list is empty, so each call builds a new box.
    for (QDialog* open : boxes)
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }

    auto* dialog = new QDialog(parent);
    dialog->setObjectName(dialogName);
    followOwnersZoom(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("关于 ") + QString::fromUtf8(programName));
    // Sized before fitting: a zoom of 1.5 asks for 960 by 840, which fitToScreen may then shrink.
    dialog->resize(QSize(640, 560) * zoomOf(dialog));
    fitToScreen(dialog);  // 关闭 within reach on any screen, at any scale

    auto* title = named(new QLabel(QString::fromUtf8(programName)), "名称标签");
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    // A font set in pixels reports no point size, and the reverse, so the unit in use is scaled:
    // 13 px becomes 19 (integer division), 9 pt becomes 13.5.
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(titleFont.pixelSize() * 3 / 2);
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);
    auto* version = named(new QLabel(QStringLiteral("版本 ") + QStringLiteral(EDITOR_VERSION)), "版本标签");
    auto* licence =
        paragraph(QStringLiteral("本程序是自由软件，按 GNU 通用公共许可证第 3 版或（由你选择）任何更新的版本"
                                 "（GPL-3.0-or-later）发布：你可以按它的条款再分发和修改本程序。"
                                 "本程序不提供任何担保。"),
                  "许可说明标签");
    // Which editor this is, green or not, and where its history is.
    auto* storagePlace = paragraph(storageDescription(), "存放位置标签");
    // Lets the text be selected and copied with the mouse.
    storagePlace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* origin = paragraph(originText(), "来源标签");
    // Forced rich text so the line break and anchor render. The label does not open links itself;
    // each activated link goes to openWebAddress.
    origin->setTextFormat(Qt::RichText);
    QObject::connect(origin, &QLabel::linkActivated, dialog, [](const QString& link) { openWebAddress(QUrl(link)); });

    auto* licenceButton = named(new QPushButton(QStringLiteral("许可证全文")), "许可证全文按钮");
    auto* components = named(new QListWidget, "第三方组件列表");
    auto* textView = named(new QPlainTextEdit, "许可文本框");
    textView->setReadOnly(true);
    // No wrapping keeps the licence texts' own line layout.
    textView->setLineWrapMode(QPlainTextEdit::NoWrap);

    const QString programLicence = programLicenceText();
    // A missing resource or a malformed list line ends the program here, inside qFatal.
    const std::vector<ComponentNotice> notices = thirdPartyNotices();
    for (const ComponentNotice& notice : notices)
        components->addItem(QStringLiteral("%1 %2（%3）").arg(notice.name, notice.version, notice.licence));
    // Row -1, sent when the licence button clears the selection, fails the range check and leaves
    // the licence text shown.
    QObject::connect(components, &QListWidget::currentRowChanged, dialog, [textView, notices](int row) {
        if (row >= 0 && row < static_cast<int>(notices.size()))
            textView->setPlainText(noticeText(notices[static_cast<std::size_t>(row)]));
    });
    QObject::connect(licenceButton, &QPushButton::clicked, dialog, [components, textView, programLicence] {
        // Clearing the row lets a later click on the same component fire currentRowChanged again.
        components->setCurrentRow(-1);
        textView->setPlainText(programLicence);
    });
    textView->setPlainText(programLicence);

    auto* buttons = named(new QDialogButtonBox(QDialogButtonBox::Close), "关闭按钮栏");
    // Close rejects, and WA_DeleteOnClose then deletes the box.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(licence);
    layout->addWidget(licenceButton, 0, Qt::AlignLeft);
    layout->addWidget(origin);
    layout->addWidget(storagePlace);
    layout->addWidget(new QLabel(QStringLiteral("第三方组件：")));
    layout->addWidget(components, 1);
    // Stretch 1 against 2: the text view gets twice the list's share of spare height.
    layout->addWidget(textView, 2);
    layout->addWidget(buttons);
    dialog->open();
}

}  // namespace ui
