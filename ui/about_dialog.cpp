/*
 * Builds a minimal about box: one rich-text label with the name, the build's EDITOR_VERSION and a
 * one-line description, plus a Close button wired to reject. Unlike ui/about/about_dialog.cpp, it
 * looks for no box already open, so each call opens another.
 */
#include "ui/about_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

void showAboutDialog(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("关于对话框"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("关于 苍穹棋局2存档修改器"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QLabel(QStringLiteral("<b>苍穹棋局2存档修改器</b><br>版本 %1<br><br>"
                                           "PC 版《苍穹棋局2》的存档修改器。")
                                .arg(QStringLiteral(EDITOR_VERSION)),
                            dialog);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->open();
}

}  // namespace ui
