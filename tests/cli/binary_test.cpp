// The built `dravina` program itself: version, help and usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_dravina.h"

namespace {

using dravina::testing::Dravina;
using dravina::testing::Result;
namespace fs = std::filesystem;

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
