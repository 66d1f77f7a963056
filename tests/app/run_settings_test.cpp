/*
 * Checks ParseRunSettings, which turns the seed and thread texts into RunSettings. Blank text
 * means no seed and 0 threads, and blanks around a number are ignored. Anything else must be a
 * whole number in range, or the result is a warning that names the field.
 */
#include "app/run_settings.h"

#include <gtest/gtest.h>

namespace dravina {
namespace {

TEST(ParseRunSettings, AcceptsWholeNumbersInRangeAndEmptyDefaults) {
  const struct {
    const char* Seed;
    const char* Threads;
    std::optional<std::uint32_t> ExpectedSeed;
    int ExpectedThreads;
  } cases[] = {
      {"", "", std::nullopt, 0},
      {"  ", "\t", std::nullopt, 0},
      {"0", "1", 0u, 1},
      {" 42 ", " 3 ", 42u, 3},
      {"4294967295", "1024", 4294967295u, 1024},
  };
  for (const auto& c : cases) {
    const Result<RunSettings> r = ParseRunSettings(c.Seed, c.Threads);
    ASSERT_TRUE(r.ok()) << c.Seed << "|" << c.Threads << ": " << r.status().text();
    EXPECT_EQ(r->Seed, c.ExpectedSeed) << c.Seed;
    EXPECT_EQ(r->Threads, c.ExpectedThreads) << c.Threads;
  }
}

TEST(ParseRunSettings, RefusalsNameTheirField) {
  const std::string seed = "Seed must be a whole number from 0 to 4294967295";
  const std::string threads = "Threads must be a whole number from 1 to 1024";
  const struct {
    const char* Seed;
    const char* Threads;
    std::string Text;
    const char* Field;
  } cases[] = {
      {"4294967296", "", seed, "seed"}, {"-1", "", seed, "seed"},
      {"1.5", "", seed, "seed"},        {"12abc", "", seed, "seed"},
      {"1 2", "", seed, "seed"},        {"", "0", threads, "threads"},
      {"", "1025", threads, "threads"}, {"", "many", threads, "threads"},
      {"x", "0", seed, "seed"},  // the seed is read first
  };
  for (const auto& c : cases) {
    const Result<RunSettings> r = ParseRunSettings(c.Seed, c.Threads);
    ASSERT_FALSE(r.ok()) << c.Seed << "|" << c.Threads;
    // The detail's Field lets a face send the user to the box at fault.
    EXPECT_EQ(r.status().severity(), Severity::Warning);
    EXPECT_EQ(r.status().text(), c.Text) << c.Seed << "|" << c.Threads;
    EXPECT_EQ(r.status().detail().Field, c.Field) << c.Seed << "|" << c.Threads;
  }
}

}  // namespace
}  // namespace dravina
