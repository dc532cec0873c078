/*
 * Turns a reward's amount into display text, either a plain count or a length of time.
 * `RewardAmountText` picks the form through `CountsMinutes` and passes the number on unconverted,
 * so the caller must already hold minutes for an endless kind.
 */
#include "economy/windows/reward_amount.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"

namespace ember {
namespace {

constexpr int kMinutesPerHour = 60;

}  // namespace

// A kind missing from this list is written as a plain count: 90 would read "x90", not as an hour
// and a half.
bool CountsMinutes(RewardType type) {
  return type == RewardType::HeartInf || type == RewardType::CrossWithBombPreboosterInf ||
         type == RewardType::RiddlePreboosterInf || type == RewardType::TwoAirplanesInf;
}

std::string CountAmountText(int count) { return fmt::format("x{}", count); }

std::string DurationAmountText(int minutes) {
  const int hours = minutes / kMinutesPerHour;
  const int rest = minutes % kMinutesPerHour;
  const std::string& hoursWord = TextKey{"GUI/TimerHour"}.Text();
  const std::string& minutesWord = TextKey{"GUI/TimerMinute"}.Text();
  // Whole hours, also past a day: a gift of 25 hours reads "+25h".
  if (hours >= 1 && rest == 0) return fmt::format("+{}{}", hours, hoursWord);
  if (hours >= 1 && rest > 0) return fmt::format("+{}{} {}{}", hours, hoursWord, rest, minutesWord);
  if (hours == 0 && rest > 0) return fmt::format("+{}{}", rest, minutesWord);
  // Zero and negative times end here: -90 splits into -1 and -30, which no branch above accepts.
  return {};
}

std::string RewardAmountText(RewardType type, int count) {
  return CountsMinutes(type) ? DurationAmountText(count) : CountAmountText(count);
}

}  // namespace ember
