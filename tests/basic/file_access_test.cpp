/*
 * Tests a plain file back end through WriteWholeFile and Read, each test working in its own fresh
 * temporary folder. A rewrite must replace all of the old content. Failures to read, to create or
 * to finish a write must come back as failed statuses, with the path in the message.
 */
#include "basic/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace dravina {
namespace {

namespace fs = std::filesystem;

class PlainFileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the folder after the running test keeps tests apart, and removing it first clears
    // what an earlier run left before it is created again.
    dir_ =
        fs::path(::testing::TempDir()) /
        ("files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
  PlainFileAccess files_;
};

TEST_F(PlainFileAccessTest, WritesWholeFilesAndReadsThemBack) {
  // The old content is longer than the new, so any leftover tail would show after "new\n" when the
  // file is read back.
  std::ofstream(Path("old.txt")) << "a much longer previous content\n";
  ASSERT_TRUE(WriteWholeFile(files_, Path("old.txt"), [](std::ostream& out) { out << "new\n"; }));
  const Result<std::string> text = files_.Read(Path("old.txt"));
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text, "new\n");  // replaced, not overwritten in part
}

TEST_F(PlainFileAccessTest, FailuresAreErrorsNamingTheFile) {
  const Result<std::string> missing = files_.Read(Path("none.txt"));
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(files_.Read(dir_.string()).ok());  // a folder is not a file

  const Status uncreatable =
      WriteWholeFile(files_, Path("no/such/dir/x.txt"), [](std::ostream& out) { out << "x"; });
  EXPECT_FALSE(uncreatable.ok());
  EXPECT_NE(uncreatable.text().find("no/such/dir/x.txt"), std::string::npos);

  // Written but not stored: the error comes when the file is completed.
  if (fs::exists("/dev/full")) {
    const Status full = WriteWholeFile(files_, "/dev/full", [](std::ostream& out) { out << "x"; });
    EXPECT_EQ(full.text(), "Error writing /dev/full: No space left on device");
  }
}

}  // namespace
}  // namespace dravina
