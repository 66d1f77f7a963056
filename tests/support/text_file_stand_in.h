// Until the text-file loader of basic/ is in the tree, the tests that drive
// the page cycle bring a minimal one. Include from exactly one test source
// per test program.
#pragma once

#if !__has_include("basic/text_input.h")
#include <fstream>
#include <iterator>
#include <string>

namespace dravina {
bool LoadTextFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace dravina
#endif
