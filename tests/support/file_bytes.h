#pragma once
// Files written and read whole, plainly (no temporary file, no sync), for
// setting up saves and looking at what the editor wrote.

#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace testsupport {

// Empty when the file cannot be read.
inline std::vector<std::uint8_t> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

[[nodiscard]] inline bool writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

// A file of `size` bytes of which none is written (sparse where the system can).
[[nodiscard]] inline bool writeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

}  // namespace testsupport
