#include "ui/startup/editor_app.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "io/file_access.h"
#include "save/save_document.h"
#include "ui/startup/colour_scheme.h"
#include "ui/startup/command_line.h"
#include "ui/startup/fonts.h"
#include "ui/startup/green_mode.h"
#include "ui/editing/main_window.h"
#include "ui/startup/program_icon.h"
#include "ui/toolkit/program_style.h"

namespace {

// Qt's own texts (file dialog, message-box buttons, context menus) in
// Simplified Chinese, from the catalogue compiled into the program, whatever
// the system's language: every other text the player reads is Chinese too.
void speakChinese(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/translations/qtbase_zh_CN.qm")))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Chinese catalogue is missing from the program's resources");
}

}  // namespace

void setUpEditorApplication(QApplication& app)
{
    // Name the user's settings (the folder of the last save opened) and data
    // folder (the history of replaced saves).
    QCoreApplication::setOrganizationName(QStringLiteral("cangqiong2-save-editor"));
    QCoreApplication::setApplicationName(QStringLiteral("cangqiong2-save-editor"));
    speakChinese(app);
#ifndef Q_OS_WIN
    // Windows gives the windows the icon of the program's .ico. Elsewhere the
    // window icon holds each size drawn for it; a file is read only when a size is shown.
    QApplication::setWindowIcon(ui::programIcon());
#endif
    // One look on every platform: the control sizes are fixed in pixels.
    const QPalette platformPalette = QGuiApplication::palette();
    app.setStyle(ui::programStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Light or dark as the system asks.
    ui::followSystemColourScheme(app, platformPalette);
    QFont font = QApplication::font();
    // Nearly every text is Chinese. With a Chinese font as the font itself, Qt
    // finds the glyphs at once instead of searching the system's fonts for a
    // fallback. Only an installed one is named, as a missing name costs a
    // search of its own; Windows may list its fonts by their Chinese names.
    const QString chinese = ui::firstInstalledFamily(
        {"Microsoft YaHei", "微软雅黑", "SimSun", "宋体", "PingFang SC", "WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    if (!chinese.isEmpty())
        font.setFamilies({chinese});
    font.setPixelSize(12);
#ifndef Q_OS_WIN
    // FreeType's hinting of the few hundred Chinese glyphs drawn at start took
    // about an eighth of the start-up; at 11 to 16 px the text reads the same
    // without it. Windows draws its fonts its own way and keeps its default.
    font.setHintingPreference(QFont::PreferNoHinting);
#endif
    QApplication::setFont(font);
}

int runEditor(int argc, char* argv[])
{
    // A file-size limit makes a Save fail and be told, never kills the editor.
    io::failWritesPastTheFileSizeLimit();
    // The controls have fixed sizes, so a larger system text size makes the
    // whole window larger, in proportion.
    ui::followSystemTextSize();
    QApplication app(argc, argv);
    setUpEditorApplication(app);
    // Before any setting is read: the green editor keeps them next to itself.
    ui::chooseStorage(QCoreApplication::applicationDirPath());

    const auto document = std::make_unique<save::SaveDocument>();
    ui::MainWindow window(*document);
    window.show();
    ui::tellRefusedGreenOnce(&window);
    ui::offerOtherHistoryOnce(&window);
    ui::openSaveNamedOnCommandLine(window, QCoreApplication::arguments());
    return leaveAtOnce(QApplication::exec());
}

int leaveAtOnce(int status)
{
    if (QGuiApplication::clipboard()->ownsClipboard())
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}
