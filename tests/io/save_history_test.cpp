// The dated copies of replaced saves: one per file and run, the newest kept.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/save_history.h"
#include "support/file_bytes.h"

namespace {

QStringList copiesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(SaveHistory, KeepsTheFirstReplacedVersionOfEachRun)
{
    QTemporaryDir root;
    io::SaveHistory history(root.path());
    const QString save = QStringLiteral("/games/cq2/save00.dat");
    EXPECT_EQ(history.folderFor(save), root.filePath(QStringLiteral("save00.dat")));
    ASSERT_TRUE(history.keep(save, std::vector<std::uint8_t>{1, 2, 3}).ok());
    ASSERT_TRUE(history.keep(save, std::vector<std::uint8_t>{4, 5, 6}).ok());  // the editor's own write
    const QStringList copies = copiesIn(history.folderFor(save));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(testsupport::readBytes(history.folderFor(save) + "/" + copies.front()),
              (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(SaveHistory, KeepsTheNewestFifty)
{
    QTemporaryDir root;
    const QString save = QStringLiteral("/games/cq2/save01.dat");
    const int runs = io::historyCopiesKept + 5;
    for (int run = 0; run < runs; ++run)
        ASSERT_TRUE(io::SaveHistory(root.path()).keep(save, std::vector<std::uint8_t>{std::uint8_t(run)}).ok());
    const QString folder = io::SaveHistory(root.path()).folderFor(save);
    const QStringList copies = copiesIn(folder);
    ASSERT_EQ(copies.size(), io::historyCopiesKept);
    EXPECT_EQ(testsupport::readBytes(folder + "/" + copies.front()),
              std::vector<std::uint8_t>{std::uint8_t(runs - io::historyCopiesKept)});
    EXPECT_EQ(testsupport::readBytes(folder + "/" + copies.back()), std::vector<std::uint8_t>{std::uint8_t(runs - 1)});
}

}  // namespace
