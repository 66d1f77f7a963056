// The one door through which a run reads and writes files: the inputs the
// page cycle loads, the report it creates and the data files an analysis
// saves all go through the FileAccess the cycle hands down. How files are
// opened, checked and replaced is therefore decided in one class; swapping
// the implementation changes it for every page and analysis at once.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "basic/status.h"

namespace dravina {

// A file being written.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Where the contents go.
  virtual std::ostream& stream() = 0;
  // Completes the file. An error ("Error writing NAME: reason") when any of
  // it could not be written; the caller reports it, the file is not complete.
  virtual Status Close() = 0;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // The whole contents of an input file; an error when it cannot be read.
  virtual Result<std::string> Read(const std::string& name) = 0;
  // A new file of that name for writing, replacing any file of that name
  // once it is closed; an error when it cannot be created.
  virtual Result<std::unique_ptr<OutputFile>> Create(const std::string& name) = 0;
};

// Creates `name`, lets `write` fill it and closes it; the first failure.
Status WriteWholeFile(FileAccess& files, const std::string& name,
                      const std::function<void(std::ostream&)>& write);

// Reads files whole (LoadTextFile: bounded in size) and writes them in
// place, truncating an existing file when it is created.
class PlainFileAccess : public FileAccess {
 public:
  Result<std::string> Read(const std::string& name) override;
  Result<std::unique_ptr<OutputFile>> Create(const std::string& name) override;
};

}  // namespace dravina
