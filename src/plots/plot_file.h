// The one place where the plots write files: every exported picture and
// every data table of a chart is handed over here as complete bytes. The
// file is written beside its target under a temporary name and renamed into
// place when complete, so an existing file is either replaced whole or left
// as it was.
#pragma once

#include <QByteArray>
#include <string>

#include "basic/status.h"

namespace dravina {

// Writes `bytes` as the file `path`. `what` names the file in the message of
// a failure: "Could not write the picture file PATH: why".
Status WritePlotFile(const std::string& path, const QByteArray& bytes,
                     const std::string& what = "picture file");

}  // namespace dravina
