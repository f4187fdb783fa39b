#pragma once
// The program's icon as a window icon outside Windows (Windows takes it from
// the .ico): the sizes title bars and task switchers ask for, 16 and 32 pixels
// at 1x, 1.5x, 2x and 3x, each drawn for its size. The generator writes them
// and the program reads them by these names.

#include <QString>

#include <array>

namespace art {

inline constexpr std::array<int, 6> programIconSizes{16, 24, 32, 48, 64, 96};

// "program-32.png"
inline QString programIconName(int size)
{
    return QStringLiteral("program-%1.png").arg(size);
}

}  // namespace art
