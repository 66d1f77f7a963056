/*
 * Implements file access on plain local files. Reading goes through LoadTextFile, and writing goes
 * through an ofstream wrapped in an OutputFile whose Close reports a flush or close failure with
 * the errno text. WriteWholeFile chains Create, the caller's writer and Close, and returns the
 * creation status or the closing status.
 */
#include "basic/file_access.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "basic/text_input.h"

namespace dravina {

namespace {

std::string WriteErrorText(const std::string& file, int error) {
  std::string reason =
      error != 0 ? std::error_code(error, std::generic_category()).message() : "write error";
  return "Error writing " + file + ": " + reason;
}

class PlainOutputFile : public OutputFile {
 public:
  explicit PlainOutputFile(std::string name) : name_(std::move(name)) {
    out_.open(name_, std::ios::out | std::ios::trunc);
  }
  bool opened() const { return out_.is_open() && !out_.fail(); }

  std::ostream& stream() override { return out_; }

  Status Close() override {
    // errno is cleared so that a nonzero value afterwards comes from the flush or the close, not
    // from an earlier call; a flush error takes precedence over a close error, and with neither
    // the message says only "write error".
    errno = 0;
    out_.flush();
    int error = errno;
    out_.close();
    if (error == 0) error = errno;
    if (out_.fail()) return Status::Error(WriteErrorText(name_, error));
    return Status::Ok();
  }

 private:
  std::string name_;
  std::ofstream out_;
};

}  // namespace

Status WriteWholeFile(FileAccess& files, const std::string& name,
                      const std::function<void(std::ostream&)>& write) {
  Result<std::unique_ptr<OutputFile>> file = files.Create(name);
  if (!file) return file.status();
  write((*file)->stream());
  return (*file)->Close();
}

Result<std::string> PlainFileAccess::Read(const std::string& name) {
  std::string text;
  if (!LoadTextFile(name, text)) return Status::Error("Cannot read " + name);
  return text;
}

Result<std::unique_ptr<OutputFile>> PlainFileAccess::Create(const std::string& name) {
  auto file = std::make_unique<PlainOutputFile>(name);
  if (!file->opened()) return Status::Error("Cannot create " + name);
  return std::unique_ptr<OutputFile>(std::move(file));
}

}  // namespace dravina
