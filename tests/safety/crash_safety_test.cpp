// A save killed at any moment leaves the file and its backup whole: each holds,
// byte for byte, one of the versions that were being saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/file_bytes.h"
#include "support/owned_folders.h"
#include "support/sample_save.h"
#include "two_versions.h"

namespace {

namespace fs = std::filesystem;

QString qtPath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// The helper, saving in a loop, with its standard output on a pipe.
struct SavingProcess {
    pid_t pid = -1;
    int output = -1;

    explicit SavingProcess(const fs::path& save)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string helper = SAVE_LOOP_HELPER;
        const std::string path = save.string();
        char* args[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(path.c_str()), nullptr};
        if (posix_spawn(&pid, helper.c_str(), &actions, nullptr, args, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        output = fds[0];
    }

    ~SavingProcess()
    {
        if (output >= 0)
            close(output);
    }

    // What the helper wrote: one '.' per completed save, 'E' for a failed one.
    std::string readAll()
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
};

TEST(CrashSafety, KilledSavesLeaveTheSaveAndItsBackupWhole)
{
    const fs::path folder = fs::path(testing::TempDir()) / ("crash-safety-" + std::to_string(getpid()));
    // A folder of an earlier run that had this process number goes; the
    // removal takes nothing outside the test's temporary folder.
    const QString ownTemporaryFolder = QString::fromStdString(testing::TempDir());
    testsupport::removeFolderInside(qtPath(folder), ownTemporaryFolder);
    fs::create_directories(folder);
    const fs::path save = folder / "存档 01.dat";
    const fs::path backup = folder / "存档 01.dat.bak";

    const auto base = testsupport::sampleSave();
    const auto versionA = safetytest::versionOf(base, 0);
    const auto versionB = safetytest::versionOf(base, 1);
    ASSERT_NE(versionA, versionB);
    ASSERT_EQ(safetytest::versionOf(versionA, 1), versionB);
    ASSERT_EQ(safetytest::versionOf(versionB, 0), versionA);
    ASSERT_TRUE(testsupport::writeBytes(qtPath(save), versionA));
    ASSERT_TRUE(testsupport::writeBytes(qtPath(backup), versionA));
    const auto isKnownVersion = [&](const std::vector<std::uint8_t>& bytes) {
        return bytes == versionA || bytes == versionB;
    };

    // Fixed seed: a failing run can be repeated kill for kill.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    constexpr int kills = 200;
    std::size_t savesCompleted = 0;
    for (int k = 0; k < kills; ++k) {
        SavingProcess saving(save);
        ASSERT_GT(saving.pid, 0);
        // Wait for the first completed save, so that every kill lands while saving.
        char first = 0;
        ASSERT_EQ(read(saving.output, &first, 1), 1) << "helper ended before saving, kill " << k;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(saving.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saving.pid, &status, 0), saving.pid);
        const std::string output = first + saving.readAll();
        ASSERT_EQ(output.find('E'), std::string::npos) << "a save failed, kill " << k;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << k;
        savesCompleted += output.size();

        const auto saved = testsupport::readBytes(qtPath(save));
        ASSERT_EQ(saved.size(), base.size()) << "kill " << k;
        ASSERT_TRUE(isKnownVersion(saved)) << "save torn at kill " << k;
        ASSERT_TRUE(isKnownVersion(testsupport::readBytes(qtPath(backup)))) << "backup torn at kill " << k;
    }

    // Temporary files of interrupted writes are left behind; they never stand
    // in for the save, but the count is worth knowing.
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != save && entry.path() != backup)
            ++leftovers;
    RecordProperty("saves_completed", static_cast<int>(savesCompleted));
    RecordProperty("temporary_files_left", leftovers);
    std::printf("%d kills survived, %zu saves completed, %d temporary files left behind\n", kills, savesCompleted,
                leftovers);
    testsupport::removeFolderInside(qtPath(folder), ownTemporaryFolder);
}

}  // namespace
