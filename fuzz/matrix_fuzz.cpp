// Matrix files through the one-call reader with the ordination keywords;
// every accepted matrix is checked for symmetry and written back and read
// again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravina;
  using fuzz::Require;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string title, keyword;
  int n = 0;
  std::vector<std::string> labels;
  Matrix m;
  // A rejected input only has to come with a non-empty message.
  const Status status = ReadMatrixFile(text, kOrdinationMatrixKeywords, kOrdinationMatrixMessage,
                                       title, keyword, n, labels, m);
  if (!status.ok()) {
    Require(!status.text().empty());
    return 0;
  }
  // Every successful read must give a finite, symmetric n x n matrix with n within the order
  // limit, 8-character labels, and slot 0 unused in `labels`.
  Require(n >= 1 && n <= kMaxMatrixOrder && m.rows() == n && m.cols() == n);
  Require(labels.size() == static_cast<std::size_t>(n) + 1);
  // Labels that would not survive writing only skip the round trip; symmetry is still checked for
  // every read.
  bool writable = true;
  for (int i = 1; i <= n; ++i) {
    Require(labels[static_cast<std::size_t>(i)].size() == 8);
    writable = writable && fuzz::WritableLabel(labels[static_cast<std::size_t>(i)]);
    for (int j = 1; j <= n; ++j) Require(std::isfinite(m(i, j)) && m(i, j) == m(j, i));
  }
  if (!writable) return 0;

  std::ostringstream out;
  // Title, keyword, order and labels must come back exactly. Values only need to lie within
  // CloseAfterWriting, since they are written with five decimals.
  WriteMatrixFile(out, title, keyword, m, n, &labels);
  std::string title2, keyword2;
  int n2 = 0;
  std::vector<std::string> labels2;
  Matrix m2;
  Require(ReadMatrixFile(out.str(), kOrdinationMatrixKeywords, kOrdinationMatrixMessage, title2,
                         keyword2, n2, labels2, m2)
              .ok());
  Require(title2 == title && keyword2 == keyword && n2 == n && labels2 == labels);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) Require(fuzz::CloseAfterWriting(m(i, j), m2(i, j)));
  }
  return 0;
}
