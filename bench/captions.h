#pragma once
// The text a window shows at start, as the same-text floor redraws it: one
// line per caption, "left top width height font hinting<TAB>text", the first
// line being the window itself (its size, the application's font and its
// title). dump_captions.cpp writes it from the editor's own window;
// start_probe_text.cpp reads it, so the floor always shows the editor's
// present captions in the editor's fonts.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

namespace bench {

struct Caption {
    QRect place;
    QFont font;
    QString text;
};

inline QString captionLine(const Caption& caption)
{
    const QRect& r = caption.place;
    return QStringLiteral("%1 %2 %3 %4 %5\t%6\t%7")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .arg(static_cast<int>(caption.font.hintingPreference()))
        .arg(caption.font.toString(), QString(caption.text).replace(u'\n', u' '));
}

inline bool readCaptionLine(const QString& line, Caption& caption)
{
    const QStringList parts = line.split(u'\t');
    const QStringList numbers = parts.value(0).split(u' ');
    if (parts.size() != 3 || numbers.size() != 5 || !caption.font.fromString(parts[1]))
        return false;
    caption.place = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    caption.font.setHintingPreference(static_cast<QFont::HintingPreference>(numbers[4].toInt()));
    caption.text = parts[2];
    return true;
}

}  // namespace bench
