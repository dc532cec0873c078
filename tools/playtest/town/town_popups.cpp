#include "playtest/town/town_popups.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/scene_manager.h"
#include "playtest/playthrough.h"
#include "playtest/screen.h"

namespace ember::playtest {
namespace {

constexpr double kSettleSeconds = 0.6;
/// More windows than the town ever opens in a row: past this, one of them does not go away.
constexpr int kMostTouches = 40;

/// Whether the node can be touched now: on the screen and not covered.
bool Touchable(const Node& node) {
  try {
    (void)TouchPoint(node);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

/// The first onward button that a finger can reach now.
Node* ReachableOnwardButton() {
  for (const std::string& path : kOnwardButtons) {
    Node* node = Scenes().FindNode(path);
    if (node && Touchable(*node)) return node;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string> kOnwardButtons = {
    "WinScreen/Frame/Body/Claim",
    "RewardWindow/Frame/Body/Claim",
    "BigRewardWindow/Frame/Body/Claim",
    "RewardWindow/Frame/Close",
    "BigRewardWindow/Frame/Close",
    "comics_player/Next",
    "TutorialHelpMessagePopup/Frame/Close",
    "MessagePopup/Frame/Body/Ok",
    "TipPopup/Frame/Close",
    "CongratulationsWindow/Frame/Body/Ok",

    "DailyBonusPopup/Frame/Body/Claim",
    "DailyBonusClaimPopup/Frame/Body/Buttons/Claim",
    "ReturnRewardWindow/Frame/Body/Claim",

    "RateUsPopup/Frame/Close",
    // Played here and on another device since the last login: the progress of this one is kept.
    "SyncData/Frame/Body/Local/Keep",
    // A task that asks for more stars than the player has says so; the bot earns them from the town.
    "StarInfoPopup/Frame/Close",

    // The first wheel spins once, is claimed and closed; its cross shows only once the prize is claimed.
    "WheelOfFortune/Frame/Close",
    "WheelOfFortune/Frame/Body/Video/Spin",

    "PremiumPopup/Frame/Close",
    // Premium's gift of the day, and the gift of its first day.
    "PremiumDailyPopup/Frame/Body/Take",
    "PremiumFirstRewardPopup/Frame/Body/Take",

    // The popups of the live events that open by themselves: an offer that shows itself, and a chest reached.
    "OfferCommonPopup/Frame/Close",
    "LevelsPassingEventRewardPopup/Frame/Body/Take",
};

int MoveOnTownPopups(Playthrough& game) {
  int touches = 0;
  // A window still coming in, or one that the last touch brought up, is let settle before the next look.
  game.Wait(kSettleSeconds);
  for (Node* button = ReachableOnwardButton(); button; button = ReachableOnwardButton()) {
    if (touches == kMostTouches) {
      throw std::runtime_error(fmt::format("the town's windows did not go away after {} touches", kMostTouches));
    }
    game.Tap(TouchPoint(*button));
    ++touches;
    game.Wait(kSettleSeconds);
  }
  return touches;
}

}  // namespace ember::playtest
