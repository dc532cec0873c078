/*
 * Checks that the advice popup advises a pre-level booster only when it is both unlocked for the
 * player and described in the configuration. `Start` supplies the description, builds the popup
 * and gives the player new booster data. The tests then unlock a booster and ask for advice.
 */
#include "puzzle/ui/popups/advice_popup.h"

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/popup_test.h"

namespace ember {
namespace {

/// The advice after repeated losses, over a description of the pre-level boosters that may lack one of them.
class BoosterAdvice : public PopupTest {
 public:
  // `infos` is pasted between the brackets of a JSON array, so it must be empty or a
  // comma-separated list of objects.
  void Start(std::string_view infos) {
    AddResource("config/Preboosters.json",
                fmt::format(R"({{"$type": "PreboosterConfig", "PreboosterInfos": [{}]}})", infos));
    StartInterface(R"([{"name": "Advice", "behaviours": {"AdvicePopup": {"_description": "Text"}},
                        "children": [{"name": "Text", "behaviours": {"UiText": {}}}]}])");
    contexts().playerData.ReplaceBoosterData(std::make_shared<BoosterData>());
    advice = &Ui("Hud/Advice").Require<AdvicePopup>();
  }

  static void Unlock(const char* id) { contexts().playerData.boosterData().value->GetInfo(id)->IsUnlocked = true; }

  AdvicePopup* advice = nullptr;
};

// Describes this one booster only, so that unlocking another gives a booster without a
// description.
constexpr const char* kCrossInfo = R"({"id": "CrossWithBombPresessionBooster", "adviceDescriptionKey": "advice"})";

TEST_F(BoosterAdvice, AdvisesAnUnlockedBoosterThatIsDescribed) {
  Start(kCrossInfo);
  EXPECT_FALSE(advice->GenerateBoosterAdvice()) << "nothing is unlocked yet";
  Unlock(BoosterData::CROSS_WITH_BOMB_PREBOOSTER);
  EXPECT_TRUE(advice->GenerateBoosterAdvice());
  EXPECT_FALSE(advice->_description->text.empty());
}

TEST_F(BoosterAdvice, ABoosterMissingFromADownloadedDescriptionGivesNoAdviceInsteadOfFailing) {
  Start(kCrossInfo);
  Unlock(BoosterData::RIDDLE_PREBOOSTER);
  // Starts as true so that the false expected below can come only from the call.
  bool advised = true;
  EXPECT_NO_THROW(advised = advice->GenerateBoosterAdvice());
  EXPECT_FALSE(advised) << "the restart is offered instead";
}

}  // namespace
}  // namespace ember
