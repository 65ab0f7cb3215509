// The file layer under Save: the new file reaches the disk before it replaces
// the old one and the folder entry after, a failure at any of those steps
// keeps the old file, and the same holds for Windows paths (drive letters,
// backslashes) and Windows' replacing rename when built for Windows.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_io.h"
#include "temp_folder.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::WriteBytes;

// What the substituted steps saw, in the order they ran. Plain function
// pointers cannot capture, hence one shared record for the running test.
struct Record {
  std::vector<std::string> events;
  fs::path target;
  std::string old_bytes;
  std::string new_bytes;
  const char* fail_step = "";  // the step that returns EIO instead of running
};
Record* record = nullptr;

std::error_code Failure() { return {EIO, std::generic_category()}; }

std::error_code FlushFile(std::FILE* file) {
  record->events.push_back("flush file");
  // Nothing has touched the old file yet.
  EXPECT_EQ(ReadBytes(record->target), record->old_bytes);
  if (std::string(record->fail_step) == "flush file") return Failure();
  return SystemDurableSteps().flush_file(file);
}

std::error_code Replace(const std::string& from, const std::string& to) {
  record->events.push_back("replace");
  EXPECT_EQ(fs::path(to), record->target);
  // Only the whole new file, already flushed, may take the old one's place.
  EXPECT_EQ(ReadBytes(from), record->new_bytes);
  EXPECT_EQ(fs::path(from).parent_path(), record->target.parent_path());
  if (std::string(record->fail_step) == "replace") return Failure();
  return SystemDurableSteps().replace(from, to);
}

std::error_code FlushFolder(const std::string& folder) {
  record->events.push_back("flush folder");
  EXPECT_TRUE(fs::equivalent(folder, record->target.parent_path()));
  EXPECT_EQ(ReadBytes(record->target), record->new_bytes);
  if (std::string(record->fail_step) == "flush folder") return Failure();
  return SystemDurableSteps().flush_folder(folder);
}

class DurableSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = CurrentDurableSteps(); }
  void TearDown() override {
    CurrentDurableSteps() = saved_;
    record = nullptr;
  }
  std::vector<std::string> FolderEntries() const { return folder_.Entries(); }

  testing::TempFolder folder_{"corvex-durable"};
  DurableSteps saved_{};
};

TEST_F(DurableSaveTest, FileIsFlushedBeforeItReplacesTheOldOneAndTheFolderAfter) {
  Record seen;
  seen.target = folder_.path() / "station.cvx";
  seen.old_bytes = "old settings, longer than the new ones\r\n";
  seen.new_bytes = "new\r\n";
  WriteBytes(seen.target, seen.old_bytes);
  record = &seen;
  CurrentDurableSteps() = {FlushFile, Replace, FlushFolder};

  EXPECT_EQ(ReplaceFile(seen.target.string(), seen.new_bytes), "");
  EXPECT_EQ(seen.events, (std::vector<std::string>{"flush file", "replace", "flush folder"}));
  EXPECT_EQ(ReadBytes(seen.target), seen.new_bytes);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"station.cvx"});
}

TEST_F(DurableSaveTest, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string eio = std::error_code(EIO, std::generic_category()).message();
  struct Case {
    const char* step;
    std::vector<std::string> events;
    std::string error;
    bool replaced;  // the rename happened before the failure
  };
  const Case cases[] = {
      // A disk that is full or gone often says so only when flushed.
      {"flush file", {"flush file"}, "The file cannot be written: " + eio + ".", false},
      {"replace", {"flush file", "replace"}, "The file cannot be replaced: " + eio + ".", false},
      // The new name may not be on the disk: the save must not claim success.
      {"flush folder",
       {"flush file", "replace", "flush folder"},
       "The file cannot be written: " + eio + ".",
       true},
  };
  for (const Case& c : cases) {
    Record seen;
    seen.target = folder_.path() / "station.cvx";
    seen.old_bytes = "old settings\r\n";
    seen.new_bytes = "new settings\r\n";
    seen.fail_step = c.step;
    WriteBytes(seen.target, seen.old_bytes);
    record = &seen;
    CurrentDurableSteps() = {FlushFile, Replace, FlushFolder};

    EXPECT_EQ(ReplaceFile(seen.target.string(), seen.new_bytes), c.error) << c.step;
    EXPECT_EQ(seen.events, c.events) << c.step;
    EXPECT_EQ(ReadBytes(seen.target), c.replaced ? seen.new_bytes : seen.old_bytes) << c.step;
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"station.cvx"}) << c.step;
  }
}

// The forms a path takes on the system the program runs on: on Windows a
// drive letter with backslashes, with slashes and mixed; elsewhere the one
// native form. Save creates, replaces a longer file, and Open reads it back.
TEST_F(DurableSaveTest, NativePathFormsCreateReplaceAndReadBack) {
  std::vector<std::string> forms{(folder_.path() / "native.cvx").string()};
#ifdef _WIN32
  const fs::path absolute = fs::absolute(folder_.path());
  const std::string backslashed = absolute.string();
  ASSERT_GE(backslashed.size(), 3u);
  ASSERT_EQ(backslashed.substr(1, 2), ":\\") << backslashed;  // C:\ ...
  forms = {backslashed + "\\back.cvx", absolute.generic_string() + "/slash.cvx",
           absolute.generic_string() + "\\mixed.cvx"};
#endif
  for (const std::string& path : forms) {
    ASSERT_EQ(ReplaceFile(path, std::string(5000, 'o')), "") << path;
    ASSERT_EQ(ReplaceFile(path, "new\r\n"), "") << path;
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, bytes, error)) << path << ": " << error;
    EXPECT_EQ(bytes, "new\r\n") << path;
  }
  EXPECT_EQ(FolderEntries().size(), forms.size());  // no temporary file left behind
}

}  // namespace
}  // namespace corvex
