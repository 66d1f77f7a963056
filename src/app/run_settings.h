// Settings of a run that are not page options: the seed of the random
// generators and the number of threads of the parallel loops. Both faces
// take them as typed (the window's Seed and Threads fields, the command
// line's --seed and --threads) and read them here, so one rule and one
// message hold everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/page_fields.h"
#include "basic/status.h"

namespace dravina {

struct RunSettings {
  std::optional<std::uint32_t> Seed;  // analyses that draw random numbers; none: from the clock
  int Threads = 0;                    // threads for parallel loops; 0: every core
};

// The largest seed and number of threads a user may give.
inline constexpr std::uint32_t kMaxSeed = 4294967295u;
inline constexpr int kMaxThreads = 1024;

// The names the refusals focus (the window's fields, the command line's
// options).
inline constexpr TextKey kSeedField{"seed"};
inline constexpr TextKey kThreadsField{"threads"};

// Reads the settings as typed; blanks around a number are allowed and an
// empty text means the default. A refusal is a warning with the focus on
// its field: "Seed must be a whole number from 0 to 4294967295", "Threads
// must be a whole number from 1 to 1024".
Result<RunSettings> ParseRunSettings(std::string_view seed, std::string_view threads);

}  // namespace dravina
