// The same-text floor for a whole process: an application in the editor's
// style and font showing a window of the editor's size with the editor's own
// captions as plain labels, each in the font and place the editor gives it
// (the file dump_captions writes), ending as start_probe_editor.cpp ends. It
// pays what any window showing this Chinese text pays, so that the editor's
// start is measured against it rather than against an empty window. Given a
// save as well (start-probe-text CAPTIONS SAVE), it reads that file whole
// before showing the captions dump-captions wrote with the save open.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>

#include "captions.h"
#include "quit_when_shown.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: start-probe-text CAPTIONS [SAVE]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    bench::Caption whole;
    if (lines.isEmpty() || !bench::readCaptionLine(lines.front(), whole)) {
        std::fprintf(stderr, "%s holds no captions\n", argv[1]);
        return 2;
    }
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(whole.font);

    QWidget window;
    window.setWindowTitle(whole.text);
    window.setFixedSize(whole.place.size());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        bench::Caption caption;
        if (!bench::readCaptionLine(lines[i], caption))
            return 2;
        auto* label = new QLabel(caption.text, &window);
        label->setFont(caption.font);
        label->setGeometry(caption.place);
    }
    if (argc == 3) {
        QFile save(QString::fromLocal8Bit(argv[2]));
        if (!save.open(QIODevice::ReadOnly) || save.readAll().isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
    }
    const bench::QuitWhenShown quitWhenShown(window);
    window.show();
    return QApplication::exec();
}
