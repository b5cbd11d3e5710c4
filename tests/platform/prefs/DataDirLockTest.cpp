/*
 * Checks that a data folder takes one lock holder at a time, that a refused caller learns the
 * holder's process id, and that a path which cannot be a folder gives Failed rather than InUse.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/DataDirLock.h"

using prefs::DataDirLock;
namespace fs = std::filesystem;

namespace {

class DataDirLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tavrik-lock-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears leftovers but does not make the folder again, so the first Acquire on dir /
        // "data" also has to cope with a missing parent.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// flock locks belong to each opening of the file, so a second holder in this process is
// turned away just as another game would be.
TEST_F(DataDirLockTest, OneHolderAtATimeAndTheSecondLearnsWho) {
    DataDirLock first;
    ASSERT_EQ(first.Acquire(dir / "data"), DataDirLock::Result::Acquired);
    EXPECT_TRUE(first.Held());

    DataDirLock second;
    std::string detail;
    EXPECT_EQ(second.Acquire(dir / "data", &detail), DataDirLock::Result::InUse);
    EXPECT_EQ(detail, "process " + std::to_string(::getpid()));
    EXPECT_FALSE(second.Held());

    first.Release();
    // The object that was refused is used again: a refusal must leave it able to acquire later.
    EXPECT_EQ(second.Acquire(dir / "data"), DataDirLock::Result::Acquired);
}

TEST_F(DataDirLockTest, AFolderThatCannotHoldTheLockFileFails) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "a file where the data dir should be";
    DataDirLock lock;
    std::string detail;
    EXPECT_EQ(lock.Acquire(dir / "file", &detail), DataDirLock::Result::Failed);
    EXPECT_NE(detail.find((dir / "file").string()), std::string::npos) << detail;
    EXPECT_FALSE(lock.Held());
}

}  // namespace
