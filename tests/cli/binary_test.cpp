// The built `dravina` program itself: version, help and usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with `arguments` (already quoted for the shell), input
// from /dev/null.
Result Dravina(const std::string& arguments) {
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("bin_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::create_directories(dir);
  const fs::path out = dir / "out", err = dir / "err";
  const std::string command = std::string("'") + DRAVINA_BINARY + "' " + arguments + " </dev/null >'" +
                              out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  fs::remove_all(dir);
  return r;
}

TEST(DravinaBinary, Version) {
  const Result r = Dravina("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "dravina 1.0.1\n");
  EXPECT_EQ(r.err, "");
}

TEST(DravinaBinary, Help) {
  for (const char* flag : {"--help", "-h"}) {
    const Result r = Dravina(flag);
    EXPECT_EQ(r.status, 0) << flag;
    EXPECT_NE(r.out.find("Usage: dravina"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Exit status:"), std::string::npos) << r.out;
  }
}

TEST(DravinaBinary, UnknownOptionOrArgumentIsAUsageError) {
  for (const char* arguments : {"--bogus", "no-such-command"}) {
    const Result r = Dravina(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Run with --help"), std::string::npos) << r.err;
  }
}

#ifndef DRAVINA_WITH_GUI
TEST(DravinaBinary, WithoutSubCommandPrintsHelp) {
  const Result r = Dravina("");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: dravina"), std::string::npos) << r.out;
}
#endif

}  // namespace
