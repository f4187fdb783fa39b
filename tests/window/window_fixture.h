#pragma once
// Drives the editor's window the way a player does, on test saves built
// byte by byte in a temporary folder.

#include <QAbstractItemView>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "io/save_history.h"
#include "save/editing_state.h"
#include "save/save_document.h"
#include "save/layout.h"
#include "support/file_bytes.h"
#include "support/owned_folders.h"
#include "support/patience.h"
#include "support/sample_save.h"
#include "support/scratch_settings.h"
#include "ui/editing/main_window.h"
#include "ui/toolkit/captioned.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/drop_target.h"
#include "ui/toolkit/edit_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/alert.h"
#include "ui/editing/magic_buttons.h"
#include "ui/toolkit/toggle_button.h"
#include "ui/toolkit/toggle_grid.h"
#include "../toolkit/player_input.h"

namespace windowtest {

using namespace testsupport;

template <typename Control>
Control* control(QWidget* window, const char* name)
{
    auto* found = window->findChild<Control*>(QString::fromUtf8(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// Chooses an entry the way a player does: open the list, click the entry.
inline void chooseEntry(ui::ComboBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

// Replaces a box's text by typing over it, as a player selecting all and typing.
inline void typeInto(ui::EditBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    playerinput::typeText(box, text);
}

inline void dropFiles(QWidget* window, const QStringList& paths, bool* accepted = nullptr)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (accepted)
        *accepted = enter.isAccepted();
    if (!enter.isAccepted())
        return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The window opens the files once the drop event has returned.
    bool handled = false;
    QObject::connect(
        window->findChild<ui::DropTarget*>(), &ui::DropTarget::dropHandled, window, [&handled] { handled = true; },
        Qt::SingleShotConnection);
    QCoreApplication::sendEvent(window, &drop);
    if (!QTest::qWaitFor([&handled] { return handled; }, testsupport::patienceMs))
        qFatal("the dropped files were not handled");
}

// The messages of a record, without the questions asked.
inline QStringList errorsOnly(const QStringList& recorded)
{
    return recorded.filter(QRegularExpression(QStringLiteral("^error\\|")));
}

// One editor run: its settings, the document, then the window, and a folder
// for saves.
struct Editor {
    ScratchSettings settings;
    save::SaveDocument document;
    const save::EditingState& state = document.state();
    std::unique_ptr<ui::MainWindow> window;
    // A Chinese name with a space, as players' save folders often have.
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/存档 测试-XXXXXX")};

    Editor()
    {
        ui::Alert::recordInsteadOfShowing(true);
        ui::Alert::takeRecorded();
        ui::Alert::queueAnswers({});
        // The history of replaced saves goes to the test program's own test
        // folder, emptied for each test (and only there).
        QStandardPaths::setTestModeEnabled(true);
        removeFolderInside(io::defaultHistoryRoot(), testModeDataFolder());
        window = std::make_unique<ui::MainWindow>(document);
        window->show();
    }

    QString pathOf(const QString& name) const { return folder.filePath(name); }

    QString writeSave(const std::vector<std::uint8_t>& bytes, const QString& name = QStringLiteral("save00.dat"))
    {
        const QString path = pathOf(name);
        // A test cannot go on without its save; stop the program at once.
        if (!writeBytes(path, bytes))
            qFatal("cannot write the test save %s", qPrintable(path));
        return path;
    }

    // Loads through the load button and its dialog.
    void loadByButton(const QString& path)
    {
        ui::FileDialog::setNextFileName(path);
        QTest::mouseClick(window->读取存档按钮, Qt::LeftButton);
    }

    void chooseCharacter(int index) { chooseEntry(window->人物选择框, index); }
    void clickSave() { QTest::mouseClick(window->保存按钮, Qt::LeftButton); }
    // The spell or summon of that name (its name in the save layout), and troop type `number`.
    playerinput::Toggle magicButton(const char* name)
    {
        for (std::size_t cell = 0; cell < ui::magicButtonDescriptions.size(); ++cell)
            if (std::string_view(ui::magicButtonDescriptions[cell].name) == name)
                return {window->魔法格, static_cast<int>(cell), QString::fromUtf8(name)};
        qFatal("no spell or summon named %s", name);
    }
    playerinput::Toggle troopButton(int number)
    {
        if (number < 1 || number > window->兵种格->count())
            qFatal("no troop type %d", number);
        return {window->兵种格, number - 1, QString::number(number)};
    }

    // The character's edited flag and pending byte of a field.
    int edited(save::CharacterField field, int c) const
    {
        return save::editedFlags(state, field).at(static_cast<std::size_t>(c));
    }
    int pending(save::CharacterField field, int c, int byteIndex = 0) const
    {
        return save::pendingBytes(state, field, byteIndex).at(static_cast<std::size_t>(c));
    }
};

}  // namespace windowtest
