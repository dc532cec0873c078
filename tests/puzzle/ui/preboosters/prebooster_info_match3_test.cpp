/*
 * Puts one pre-level booster slot through its states and reads back what the player would see. The
 * fixture builds a price row, an assistant and a slot whose three backgrounds are different
 * sprites, so a sprite's name tells the state. Tests write to the saved booster entry directly and
 * then call ButtonStateCheck, which brings the slot in line with it. Taps go through OnButtonClick
 * and endless periods through setInfState; a tap and the end of a period show their result without
 * another ButtonStateCheck.
 */
#include "puzzle/ui/preboosters/prebooster_info_match3.h"

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/boosters/booster_assistant.h"
#include "support/game/popup_test.h"

namespace ember {
namespace {

constexpr const char* kCross = BoosterData::CROSS_WITH_BOMB_PREBOOSTER;

/// The puzzle's own slot of the cross-with-bomb pre-level booster, with a background of each look.
class PuzzlePreboosterSlot : public PopupTest {
 public:
  PuzzlePreboosterSlot() {
    // The unlock level of 9 in this row is the number that the locked slot's hint must name.
    AddResource("config/Preboosters.json", R"({"$type": "PreboosterConfig", "PreboosterInfos": [
        {"id": "CrossWithBombPresessionBooster", "unlockLevel": 9, "priceForOne": 100, "salePercentForMulti": 10,
         "multiAmount": 3}]})");
    // Values such as "Check" or "Timer/Text" are paths to child nodes, and "." is the slot's own
    // node, which is why the slot carries a UiImage itself. Renaming a child means changing its
    // path here too.
    StartInterface(R"([{"name": "Puzzle", "behaviours": {"BoosterAssistant": {}}},
      {"name": "Slot", "behaviours": {"PreboosterInfoMatch3": {
        "_type": "CrossWithBombPrebooster", "_activeBackground": "kit/well", "_inactiveBackground": "kit/panel",
        "_boosterLocked": "kit/bubble", "_backgroundImage": ".", "_checkMark": "Check", "_boosterAmount": "Amount",
        "_boosterImage": "Picture", "actionButton": "Button", "_timer": "Timer", "_timerText": "Timer/Text",
        "_hintGameobject": "Hint", "_hintText": "Hint/Text"},
        "UiImage": {}},
       "children": [{"name": "Check", "behaviours": {"UiImage": {}}}, {"name": "Amount", "behaviours": {"UiText": {}}},
                    {"name": "Picture", "behaviours": {"UiImage": {}}},
                    {"name": "Button", "behaviours": {"UiImage": {}, "UiButton": {}}},
                    {"name": "Timer", "children": [{"name": "Text", "behaviours": {"UiText": {}}}]},
                    {"name": "Hint", "behaviours": {"UiImage": {}},
                     "children": [{"name": "Text", "behaviours": {"UiText": {}}}]}]}])");
    // Entry() dereferences this data, so it must be in place before a test asks for the booster. A
    // new one for each test keeps stock and choices from leaking into the next.
    contexts().playerData.ReplaceBoosterData(std::make_shared<BoosterData>());
    slot = &Ui("Hud/Slot").Require<PreboosterInfoMatch3>();
    slot->Init(contexts(), Ui("Hud/Puzzle").Require<BoosterAssistant>());
  }

  // Looked up anew on each call, so a test writes to the very entry that the slot works on.
  static BoosterInfo& Entry() { return *contexts().playerData.boosterData().value->GetInfo(kCross); }
  std::string Amount() const { return slot->_boosterAmount->text; }
  std::string Background() const { return std::string(slot->_backgroundImage->sprite.Name()); }
  bool Checked() const { return slot->_checkMark->GetNode().IsActiveSelf(); }

  PreboosterInfoMatch3* slot = nullptr;
};

TEST_F(PuzzlePreboosterSlot, ALockedSlotNamesItsLevelAndAStockedOneIsChosenAndUnchosenByTaps) {
  slot->ButtonStateCheck();
  EXPECT_EQ(Amount(), "");
  EXPECT_EQ(Background(), "kit/bubble");
  // A tap on a locked slot fills the hint and chooses nothing.
  slot->OnButtonClick();
  EXPECT_EQ(slot->_hintText->text, "Opens at level 9");
  EXPECT_FALSE(Entry().WillBeUsed);

  Entry().IsUnlocked = true;
  Entry().Amount = 0;
  slot->ButtonStateCheck();
  EXPECT_EQ(Amount(), "+") << "an empty slot offers the booster";
  EXPECT_EQ(Background(), "kit/panel");

  // With stock, the text is the count while the slot is unchosen and empty while it is chosen:
  // "2", then "" after one tap, then "2" again after the next.
  Entry().Amount = 2;
  slot->ButtonStateCheck();
  EXPECT_EQ(Amount(), "2");
  slot->OnButtonClick();
  EXPECT_TRUE(Entry().WillBeUsed);
  EXPECT_EQ(Amount(), "");
  EXPECT_EQ(Background(), "kit/well");
  EXPECT_TRUE(Checked());
  slot->OnButtonClick();
  EXPECT_FALSE(Entry().WillBeUsed);
  EXPECT_EQ(Amount(), "2");
  EXPECT_FALSE(Checked());
  EXPECT_EQ(Entry().Amount.Data(), 2) << "choosing spends nothing";
}

TEST_F(PuzzlePreboosterSlot, AnEndlessPeriodShowsTheSlotChosenAndItsEndLeavesItUnchosen) {
  Entry().IsUnlocked = true;
  Entry().Amount = 0;
  // The first argument says whether the period is over, so false means that it still runs. The
  // booster is chosen here although its stock is 0.
  slot->setInfState(false, "0:59");
  slot->ButtonStateCheck();
  EXPECT_TRUE(Entry().WillBeUsed);
  EXPECT_TRUE(Checked());
  EXPECT_EQ(slot->_timerText->text, "0:59");
  EXPECT_FALSE(slot->actionButton->GetNode().IsActiveSelf()) << "nothing to tap while the period runs";

  // The stock is still 0, so the slot falls back to offering the booster with "+".
  slot->setInfState(true, "");
  EXPECT_FALSE(Entry().WillBeUsed);
  EXPECT_FALSE(Checked());
  EXPECT_EQ(Amount(), "+");
  EXPECT_FALSE(slot->_timer->IsActiveSelf());
  EXPECT_TRUE(slot->actionButton->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace ember
