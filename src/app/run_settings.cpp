/*
 * Turns the typed Seed and Threads texts into a RunSettings. A blank text leaves that setting at
 * its default, and the first setting that fails returns a refusal focused on its own field.
 */
#include "app/run_settings.h"

#include <charconv>
#include <string>

namespace dravina {

namespace {

// A whole number in [low, high] as typed, blanks around it allowed.
bool ParseWhole(std::string_view text, std::uint64_t low, std::uint64_t high,
                std::uint64_t& value) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  // from_chars takes no sign and no blanks, and it reports overflow of the 64-bit value as an
  // error. The end check also refuses trailing text, so "12x" fails rather than reading as 12.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size() && value >= low && value <= high;
}

}  // namespace

Result<RunSettings> ParseRunSettings(std::string_view seed, std::string_view threads) {
  RunSettings settings;
  std::uint64_t value = 0;
  if (!TrimBlanks(seed).empty()) {
    if (!ParseWhole(seed, 0, kMaxSeed, value))
      return Refusal(kSeedField,
                     "Seed must be a whole number from 0 to " + std::to_string(kMaxSeed));
    // The narrowing cast keeps the value, because the range check stops at kMaxSeed.
    settings.Seed = static_cast<std::uint32_t>(value);
  }
  if (!TrimBlanks(threads).empty()) {
    if (!ParseWhole(threads, 1, kMaxThreads, value))
      return Refusal(kThreadsField,
                     "Threads must be a whole number from 1 to " + std::to_string(kMaxThreads));
    settings.Threads = static_cast<int>(value);
  }
  return settings;
}

}  // namespace dravina
