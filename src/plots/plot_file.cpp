/*
 * Writes a whole byte buffer through QSaveFile. Any failure to open, write or commit becomes an
 * error Status naming `what`, the path and Qt's error text.
 */
#include "plots/plot_file.h"

#include <fmt/format.h>

#include <QSaveFile>
#include <QString>

namespace dravina {

Status WritePlotFile(const std::string& path, const QByteArray& bytes, const std::string& what) {
  auto failure = [&](const QString& why) {
    return Status::Error(
        fmt::format("Could not write the {} {}: {}", what, path, why.toStdString()));
  };
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString());
  if (file.write(bytes) != bytes.size()) {
    // Read before cancelWriting so that the message reports the failed write.
    const QString why = file.errorString();
    file.cancelWriting();
    return failure(why);
  }
  // commit renames the temporary file over the target; if it fails, the target is left as it was.
  if (!file.commit()) return failure(file.errorString());
  return Status::Ok();
}

}  // namespace dravina
