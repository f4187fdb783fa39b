// The same-text floor for a whole process: an application in the editor's
// style and font showing a window of the editor's size with the editor's own
// captions as plain labels, each in the font and place the editor gives it
// (the file dump_captions writes), ending as start_probe_editor.cpp ends. It
// pays what any window showing this Chinese text pays, so that the editor's
// start is measured against it rather than against an empty window. Given a
// save as well (start-probe-text CAPTIONS SAVE), it reads that file whole
// before showing the captions dump-captions wrote with the save open. Given
// also the captions of 存档一览 (start-probe-text CAPTIONS SAVE LIST, from
// dump-captions SAVE --list), it reads every *.dat file of the save's folder
// whole and shows those captions in a second window of that window's size,
// ending once that window is shown.

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <optional>

#include "captions.h"
#include "quit_when_shown.h"

namespace {

std::optional<QStringList> captionLines(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A window of the first line's size and title showing the other lines as labels.
bool showCaptions(QWidget& window, const QStringList& lines)
{
    bench::Caption whole;
    if (lines.isEmpty() || !bench::readCaptionLine(lines.front(), whole))
        return false;
    window.setWindowTitle(whole.text);
    window.setFixedSize(whole.place.size());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        bench::Caption caption;
        if (!bench::readCaptionLine(lines[i], caption))
            return false;
        auto* label = new QLabel(caption.text, &window);
        label->setFont(caption.font);
        label->setGeometry(caption.place);
    }
    window.show();
    return true;
}

bool readWhole(const QString& path)
{
    QFile save(path);
    if (!save.open(QIODevice::ReadOnly) || save.readAll().isEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: start-probe-text CAPTIONS [SAVE [LIST-CAPTIONS]]\n");
        return 2;
    }
    const std::optional<QStringList> lines = captionLines(argv[1]);
    bench::Caption whole;
    if (!lines || lines->isEmpty() || !bench::readCaptionLine(lines->front(), whole)) {
        std::fprintf(stderr, "%s holds no captions\n", argv[1]);
        return 2;
    }
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(whole.font);

    QWidget window;
    if (argc >= 3 && !readWhole(QString::fromLocal8Bit(argv[2])))
        return 2;
    std::optional<bench::QuitWhenShown> quitWhenShown;
    if (argc < 4)
        quitWhenShown.emplace(window);
    if (!showCaptions(window, *lines))
        return 2;
    if (argc < 4)
        return QApplication::exec();

    // 存档一览: every save of the folder read whole, then its window.
    const QFileInfo save(QString::fromLocal8Bit(argv[2]));
    // (Matched by hand, as the editor matches them: a name filter compiles a pattern.)
    QDirIterator files(save.absolutePath(), QDir::Files);
    while (files.hasNext())
        if (files.next().endsWith(QLatin1StringView(".dat")) && !readWhole(files.filePath()))
            return 2;
    const std::optional<QStringList> listLines = captionLines(argv[3]);
    const auto list = std::make_unique<QWidget>();
    quitWhenShown.emplace(*list);
    if (!listLines || !showCaptions(*list, *listLines)) {
        std::fprintf(stderr, "%s holds no captions\n", argv[3]);
        return 2;
    }
    return QApplication::exec();
}
