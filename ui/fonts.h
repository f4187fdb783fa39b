#pragma once
// Picking fonts by what the system has installed: naming a family that is
// missing costs Qt a search through the system's fonts of its own.

#include <QFont>
#include <QString>
#include <initializer_list>

namespace ui {

// The first of the families that is installed, or an empty text.
QString firstInstalledFamily(std::initializer_list<const char*> families);

// `font` in a fixed-pitch Chinese family in which a Chinese character is
// exactly two Latin characters wide, as text padded into columns needs:
// 新宋体 on Windows, WenQuanYi Zen Hei Mono elsewhere (not Micro Hei Mono,
// whose Latin letters are 0.6 of a Chinese character). With neither
// installed, the system's fixed-pitch font.
QFont twoColumnChineseFont(QFont font);

}  // namespace ui
