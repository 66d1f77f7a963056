// Runs the built `dravina` program in a shell and collects its exit status
// and output, standard input from /dev/null (not a terminal).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dravina::testing {

namespace fs = std::filesystem;

struct Result {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with `arguments` (already quoted for the shell), input
// from /dev/null.
inline Result Dravina(const std::string& arguments) {
  const fs::path dir =
      fs::path(::testing::TempDir()) /
      ("bin_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::create_directories(dir);
  const fs::path out = dir / "out", err = dir / "err";
  const std::string command = std::string("'") + DRAVINA_BINARY + "' " + arguments +
                              " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  Result r;
  r.ExitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.Out = Slurp(out);
  r.Err = Slurp(err);
  fs::remove_all(dir);
  return r;
}

}  // namespace dravina::testing
