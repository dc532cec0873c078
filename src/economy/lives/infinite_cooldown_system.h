/// The countdowns of the endless boosts: endless lives and the three endless pre-level boosters. Each runs in the town
/// while its boost lasts, shows what is left and switches the boost off at its end.
///
/// A grant (see `InfiniteBoosts`) re-sets the boost's component with the time that has come in; the system moves the
/// end by that much, at most `InfiniteCooldown::InfLifeLimit` ahead of the game clock, and clears it in place, so that
/// each grant counts once, also across a return to the town.
#pragma once

#include <string>

#include "economy/cooldown_system.h"
#include "economy/reward_type.h"

namespace ember {

class InfiniteCooldownSystem : public CooldownSystem {
 public:
  /// What differs from one boost to another.
  struct Boost {
    RewardType type;
    PlayerDataMatcher::MatcherType (*watched)();
    bool (PlayerDataContext::*has)() const;
    InfiniteCooldown& (PlayerDataContext::*cooldown)() const;
    void (PlayerDataContext::*replace)(TimeSpan, DateTime);
    /// What the pre-level popup and the puzzle read; null for endless lives, which show on the display instead.
    std::string PlayerDataContext::*formatTime;
    bool PlayerDataContext::*completed;
  };

  /// Null for a type that is no endless boost.
  static const Boost* Find(RewardType type);
  /// "99:59:59" while more than an hour is left, else "59:59".
  static std::string FormatRemaining(TimeSpan remaining);

  void Initialize() override;
  /// Time that was granted while the town slept behind a level is applied when it wakes.
  void SetReacting(bool isReacting) override;

 protected:
  InfiniteCooldownSystem(Contexts& contexts, const Boost& boost);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  DateTime& EtaTime() const override;
  void SetTime() override;
  void TimerCompleted() override;

  InfiniteCooldown& Cooldown() const;
  bool IsLives() const { return _boost.formatTime == nullptr; }
  void ShowLivesDisplay(bool isEndless) const;

  const Boost& _boost;
};

class InfiniteLivesComponentCooldownSystem final : public InfiniteCooldownSystem {
 public:
  explicit InfiniteLivesComponentCooldownSystem(Contexts& contexts);
};

class InfinitePreBooster1ComponentCooldownSystem final : public InfiniteCooldownSystem {
 public:
  explicit InfinitePreBooster1ComponentCooldownSystem(Contexts& contexts);
};

class InfinitePreBooster2ComponentCooldownSystem final : public InfiniteCooldownSystem {
 public:
  explicit InfinitePreBooster2ComponentCooldownSystem(Contexts& contexts);
};

class InfinitePreBooster3ComponentCooldownSystem final : public InfiniteCooldownSystem {
 public:
  explicit InfinitePreBooster3ComponentCooldownSystem(Contexts& contexts);
};

}  // namespace ember
