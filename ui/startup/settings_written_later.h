#pragma once
// Settings changed at once and written to the disk a moment later. Writing
// the settings file syncs it to the disk twice (its lock and the file), and
// the first frame of a save just opened need not wait for that. The file is
// written after writtenAfterMs, at writeNow(), when this goes, or as soon as
// the program opens its settings again (Qt then writes the changes first).

#include <QObject>
#include <QTimer>
#include <memory>

class QSettings;

namespace ui {

class SettingsWrittenLater : public QObject {
public:
    static constexpr int writtenAfterMs = 500;

    explicit SettingsWrittenLater(QObject* parent = nullptr);
    ~SettingsWrittenLater() override;

    // The settings to change; the file is written writtenAfterMs after the
    // first change since it was last written.
    QSettings& settings();
    void writeNow();

private:
    std::unique_ptr<QSettings> settings_;
    QTimer timer_;
};

}  // namespace ui
