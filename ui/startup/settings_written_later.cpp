#include "ui/startup/settings_written_later.h"

#include <QEvent>
#include <QSettings>

namespace ui {
namespace {

// QSettings writes its changes when the event loop next runs; this one only
// when it goes.
class HeldSettings : public QSettings {
protected:
    bool event(QEvent* event) override { return event->type() == QEvent::UpdateRequest || QSettings::event(event); }
};

}  // namespace

SettingsWrittenLater::SettingsWrittenLater(QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(writtenAfterMs);
    connect(&timer_, &QTimer::timeout, this, &SettingsWrittenLater::writeNow);
}

SettingsWrittenLater::~SettingsWrittenLater() = default;

QSettings& SettingsWrittenLater::settings()
{
    if (!settings_) {
        settings_ = std::make_unique<HeldSettings>();
        timer_.start();
    }
    return *settings_;
}

void SettingsWrittenLater::writeNow()
{
    timer_.stop();
    settings_.reset();  // QSettings writes what changed as it goes
}

}  // namespace ui
