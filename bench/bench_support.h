#pragma once
// What the benchmarks and probes share: showing a window until it has
// painted and gone idle, and a save image to load.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "save/layout.h"

namespace bench {

// Every run is headless unless the caller chose a platform.
inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Counts the paints a window receives, so that "shown" means painted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ++paints;
        return false;
    }
};

// Shows the window and runs the event loop's work until the window has
// painted and a further pass finds nothing left that changes it.
inline void showUntilIdle(QWidget& window)
{
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    int rounds = 0;
    while (counter.paints == 0 && rounds++ < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    window.removeEventFilter(&counter);
}

// The editor's window keeps this size; the empty window of the floor gets it
// too, so both paint the same area.
inline constexpr QSize editorWindowSize{441, 479};

inline constexpr std::size_t saveSize = 884;

// A whole save: every byte a plain function of its offset, a stage within
// the list and each character's shown numbers within their boxes' limits.
inline std::vector<std::uint8_t> sampleSave()
{
    std::vector<std::uint8_t> bytes(saveSize);
    for (std::size_t a = 0; a < bytes.size(); ++a)
        bytes[a] = static_cast<std::uint8_t>((a * 37 + 11) & 0xFF);
    for (int i = 0; i < save::characterCount; ++i) {
        const auto put = [&](save::CharacterField field, int value) {
            bytes[save::fieldAddress(save::recordBase(i), save::recordOffsetOf(field))] =
                static_cast<std::uint8_t>(value);
        };
        put(save::CharacterField::level, 1 + i % 10);
        put(save::CharacterField::attack, 20 + i);
        put(save::CharacterField::weaponCode, i % 20);
        put(save::CharacterField::armourCode, i % 2 ? 20 + i % 16 : 0);
    }
    bytes[save::stageNumberOffset] = 5;
    return bytes;
}

// Writes the file plainly (no temporary, no sync); false when it fails.
inline bool writeWhole(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

}  // namespace bench
