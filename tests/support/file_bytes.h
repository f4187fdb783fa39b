#pragma once
// Files written and read whole, plainly (no temporary file, no sync), for
// setting up saves and looking at what the editor wrote.

#include <QFile>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

// Empty when the file cannot be read. Through the C++ library rather than
// QFile: the fault explorer reads every file after every step, and QFile asks
// for the file's information on every open (under Wine, the volume's too).
inline std::vector<std::uint8_t> readBytes(const QString& path)
{
    std::ifstream file(std::filesystem::path(path.toStdU16String()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

[[nodiscard]] inline bool writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(std::filesystem::path(path.toStdU16String()), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

// A file of `size` bytes of which none is written (sparse where the system can).
[[nodiscard]] inline bool writeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

}  // namespace testsupport
