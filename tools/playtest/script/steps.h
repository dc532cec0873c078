/// The steps that a script can take. A new one is a function in a file of this folder, declared here, and a line in the
/// table of steps.cpp. A step fails by throwing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ember::playtest {

class Playthrough;

using Arguments = std::span<const std::string>;
using StepFunction = void(Playthrough& game, Arguments arguments);

struct Step {
  std::string_view name;
  /// One word for each, in brackets when it is optional: "FROM TO [SECONDS]".
  std::string_view parameters;
  std::string_view description;
  /// Null for "include", which is dealt with while parsing.
  StepFunction* run;

  bool Takes(std::size_t argumentCount) const;
};

/// Throws for an unknown name.
const Step& FindStep(std::string_view name);
/// The table of steps, for the help text.
std::string DescribeSteps();

/// Reads a finite number that is not negative, or throws.
double ParseAmount(std::string_view text);

StepFunction TapStep, TapIfShownStep, HoldStep, DragStep, TypeStep, EraseStep, EnterStep, BackStep;
StepFunction WaitStep, WaitForStep, WaitGoneStep, WaitTappableStep, SkipHoursStep, RestartStep;
StepFunction ExpectTextStep, TreeStep, ShotStep;
StepFunction PlayLevelStep, PutStep;

}  // namespace ember::playtest
