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

// --version prints only the name and version on stdout, nothing on stderr, and exits 0.
TEST(DravinaBinary, Version) {
  const Result r = Dravina("--version");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out, "dravina 1.0.1\n");
  EXPECT_EQ(r.Err, "");
}

TEST(DravinaBinary, Help) {
  for (const char* flag : {"--help", "-h"}) {
    const Result r = Dravina(flag);
    EXPECT_EQ(r.ExitCode, 0) << flag;
    EXPECT_NE(r.Out.find("Usage: dravina"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("--version"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Exit status:"), std::string::npos) << r.Out;
  }
}

// An unknown option and an unknown sub-command both exit 2, print nothing on stdout, and give an
// "error: " message that points at --help.
TEST(DravinaBinary, UnknownOptionOrArgumentIsAUsageError) {
  for (const char* arguments : {"--bogus", "no-such-command"}) {
    const Result r = Dravina(arguments);
    EXPECT_EQ(r.ExitCode, 2) << arguments;
    EXPECT_EQ(r.Out, "") << arguments;
    EXPECT_EQ(r.Err.rfind("error: ", 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find("Run with --help"), std::string::npos) << r.Err;
  }
}

#ifndef DRAVINA_WITH_GUI
// Only without the GUI: with no sub-command the program prints help and exits 0. With a desktop
// callback the callback runs instead, as CommandLineTest shows.
TEST(DravinaBinary, WithoutSubCommandPrintsHelp) {
  const Result r = Dravina("");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Out.find("Usage: dravina"), std::string::npos) << r.Out;
}
#endif

}  // namespace
