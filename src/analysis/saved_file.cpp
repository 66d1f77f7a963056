/*
 * Writes one side file through WriteWholeFile, turning a failed write into a warning note rather
 * than an error.
 */
#include "analysis/saved_file.h"

namespace dravina {

void SaveFile(FileAccess& files, const std::string& name, const std::string& access_warning,
              std::vector<Message>& notes, const std::function<void(std::ostream&)>& write) {
  if (!WriteWholeFile(files, name, write).ok())
    notes.push_back(Message{Severity::Warning, access_warning});
}

}  // namespace dravina
