// Files a run saves beside its report (a mean form, a form or difference
// matrix), written through the run's FileAccess. A file that cannot be
// written does not stop the analysis: it becomes a warning among the notes
// of the result ("FDM file access error"), shown when the run ends.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "basic/file_access.h"
#include "basic/status.h"

namespace dravina {

void SaveFile(FileAccess& files, const std::string& name, const std::string& access_warning,
              std::vector<Message>& notes, const std::function<void(std::ostream&)>& write);

}  // namespace dravina
