#pragma once
// The file system under the settings files: reading a whole file, and
// replacing one so that neither a failure nor a power cut can leave anything
// but the old file or the complete new one. Written for POSIX and Windows.

#include <cstdio>
#include <string>
#include <system_error>

namespace corvex {

// The system's text for an errno value ("Permission denied").
std::string SystemReason(int error_number);

// An open C stream, closed when it goes out of scope.
class File {
 public:
  // Opens `path` (a Windows path may hold a drive letter and backslashes).
  File(const std::string& path, const char* mode);
  explicit File(std::FILE* file) : file_(file) {}
  ~File() {
    if (file_ != nullptr) std::fclose(file_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::FILE* get() const { return file_; }
  // Closes and reports whether everything buffered reached the file.
  bool Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    return std::fclose(file) == 0;
  }

 private:
  std::FILE* file_;
};

// The whole settings file in one read; false with `error` when it cannot be
// read, and without reading it when it is larger than kMaxSettingsFileSize.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes `bytes` to `path` through a new file in the same folder that is
// flushed to the disk, renamed over the target only when complete, and then
// has its folder entry flushed too. Returns an empty string on success, else
// why it failed; the old file survives any failure.
std::string ReplaceFile(const std::string& path, const std::string& bytes);

// The three steps that make a replacement durable, in the order ReplaceFile
// takes them. The program always uses the system's; a test substitutes them
// to see the order or to make one fail.
struct DurableSteps {
  // Everything written to `file` on the disk (fflush + fsync; on Windows
  // fflush + _commit, which is FlushFileBuffers).
  std::error_code (*flush_file)(std::FILE* file);
  // `from` renamed over `to` (on Windows MoveFileEx, replacing and written
  // through to the disk before it returns).
  std::error_code (*replace)(const std::string& from, const std::string& to);
  // The folder's entries on the disk (fsync of the folder; nothing to do on
  // Windows, where the rename was written through).
  std::error_code (*flush_folder)(const std::string& folder);
};
DurableSteps SystemDurableSteps();
// The steps ReplaceFile uses; SystemDurableSteps() unless a test set others.
DurableSteps& CurrentDurableSteps();

}  // namespace corvex
