#include "ui/troop_pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "assets/troop_pictures.h"

namespace ui {
namespace {

// The strip of list `list` at `scale`. Named as PNG outright, so that no
// other image reader is loaded to look at it.
QImage troopStrip(int list, double scale)
{
    QImageReader reader(QStringLiteral(":/troops/") + assets::troopStripName(list, scale), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The greyed look of disabled buttons, made once per strip rather than once
// per button, the same way Qt greys an icon.
QImage greyed(const QImage& strip)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(strip), &option).toImage();
}

QPixmap piece(const QImage& strip, int index, double scale)
{
    const int side = assets::troopPicturePixels(scale);
    QPixmap picture = QPixmap::fromImage(strip.copy(side * index, 0, side, side));
    picture.setDevicePixelRatio(scale);
    return picture;
}

}  // namespace

double troopPictureScaleFor(double devicePixelRatio)
{
    for (const double scale : assets::troopPictureScales)
        if (scale >= devicePixelRatio - 0.01)
            return scale;
    return assets::troopPictureScales.back();
}

std::vector<double> troopPictureScalesForScreens()
{
    std::vector<double> scales{1.0};
    for (const QScreen* screen : QGuiApplication::screens())
        scales.push_back(troopPictureScaleFor(screen->devicePixelRatio()));
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    return scales;
}

std::vector<QIcon> troopPictureIcons(int list, const std::vector<double>& scales)
{
    std::vector<QIcon> icons;
    for (const double scale : scales) {
        const QImage strip = troopStrip(list, scale);
        const QImage greyStrip = greyed(strip);
        const int count = strip.width() / assets::troopPicturePixels(scale);
        icons.resize(std::max(icons.size(), static_cast<std::size_t>(count)));
        for (int n = 0; n < count; ++n) {
            QIcon& icon = icons[static_cast<std::size_t>(n)];
            icon.addPixmap(piece(strip, n, scale), QIcon::Normal);
            icon.addPixmap(piece(greyStrip, n, scale), QIcon::Disabled);
        }
    }
    return icons;
}

}  // namespace ui
