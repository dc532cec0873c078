/*
 * Checks when the puzzle popups announce that they open and close, by noting each signal as a plus
 * or minus with the node's name. Showing an open popup is silent, but hiding a hidden one is
 * announced again, so a listener that counts open popups has to allow for closings without an
 * opening.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/ui/popups/popup.h"
#include "support/game/popup_test.h"

namespace ember {
namespace {

class PuzzlePopups : public PopupTest {
 public:
  PuzzlePopups() {
    StartInterface(R"([{"name": "Note", "extends": "kit/popup", "active": false,
                        "behaviours": {"WarningPopupMatch3": {"_warningText": "Frame/Ribbon/Title"}}}])");
    Popup::Opened->Add(&listening, [this](Popup& popup) { heard.push_back("+" + popup.GetNode().name); });
    Popup::Closed->Add(&listening, [this](Popup& popup) { heard.push_back("-" + popup.GetNode().name); });
  }

  WarningPopupMatch3& note() const { return Ui("Hud/Note").Require<WarningPopupMatch3>(); }

  std::vector<std::string> heard;
  Lifetime listening;
};

TEST_F(PuzzlePopups, OpenedOnlyFromHiddenAndClosedOnEveryHide) {
  note().SetTextAndShow("No video now");
  Settle();
  note().Show();
  Settle();
  EXPECT_TRUE(note().GetNode().IsActive());
  EXPECT_EQ(note()._warningText->text, "No video now");
  EXPECT_EQ(heard, std::vector<std::string>{"+Note"});

  note().Hide();
  EXPECT_TRUE(note().GetNode().IsActive()) << "it plays its way out first";
  Settle();
  EXPECT_FALSE(note().GetNode().IsActive());
  note().Hide();
  // The outer parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(heard, (std::vector<std::string>{"+Note", "-Note", "-Note"}));
}

}  // namespace
}  // namespace ember
