/// The parts of the saved progress, as a set of flags.
#pragma once

namespace ember {

enum class DataTypes {
  None = 0,
  Characters = 2,
  Quests = 4,
  Objects = 8,
  Resources = 16,
  Friends = 32,
  TutorSteps = 64,
  Events = 128,
  All = 254,
};

constexpr DataTypes operator|(DataTypes a, DataTypes b) {
  return static_cast<DataTypes>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether `set` has every one of `parts`.
constexpr bool Includes(DataTypes set, DataTypes parts) { return (set | parts) == set; }

}  // namespace ember
