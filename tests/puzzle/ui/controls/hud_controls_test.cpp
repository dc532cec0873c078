/*
 * Drives the pause menu, the coin display and the exit popup of the loaded `puzzle_hud` scene with
 * taps, shows and hides. Each test acts on a component found by its path, waits 0.6 seconds for
 * the animation to end and then reads the resulting state. The order of steps matters in the coin
 * tests, because what a popup does to the coins depends on the shows and hides before it.
 */
#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/ui/controls/match3_pause_controller.h"
#include "puzzle/ui/popups/exit_confirm_popup.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class HudControls : public GameTest {
 public:
  HudControls() {
    scene = &LoadScene("puzzle_hud");
    Tick(2);
  }

  Node& Hud() const { return scene->Find("UI")->At("Hud"); }
  Match3PauseController& Pause() const { return Hud().At("PauseMenu").Require<Match3PauseController>(); }
  Node& Menu() const { return Hud().At("PauseMenu/Menu"); }

  Scene* scene = nullptr;
};

TEST_F(HudControls, ThePauseMenuDropsInAndAnyLiftedFingerSendsItBack) {
  Pause().Show();
  Tap({100, 100});
  EXPECT_TRUE(Pause().show) << "a tap in mid-slide is ignored";
  // The slide has to be over before the next tap, since a tap is ignored until then.
  Wait(0.6);
  EXPECT_TRUE(Menu().IsActive());
  EXPECT_FLOAT_EQ(Menu().Anchors().max.y, 1);

  Tap({100, 100});
  Wait(0.6);
  EXPECT_FALSE(Pause().show);
  EXPECT_FALSE(Menu().IsActive());

  *Dialogue::IsBlockingBoosters = true;
  Pause().Show();
  EXPECT_FALSE(Pause().show) << "not while a dialogue holds the boosters";
  *Dialogue::IsBlockingBoosters = false;
}

TEST_F(HudControls, TheCoinsShowWhileAPuzzlePopupIsOpenAndNotBelowZeroPopups) {
  const CanvasGroup& gold = Hud().At("Gold").Require<CanvasGroup>();
  ExitConfirmPopup& exit = Hud().At("Exit").Require<ExitConfirmPopup>();
  exit.Show();
  Wait(0.6);
  EXPECT_FLOAT_EQ(gold.alpha, 1);
  exit.Hide();
  Wait(0.6);
  // This hides a popup that is already hidden. If each hide took one off the count of open popups,
  // it would stand at -1 here, and the next show would only bring it to 0 and leave the coins
  // hidden.
  exit.Hide();
  Wait(0.6);
  EXPECT_FLOAT_EQ(gold.alpha, 0);
  exit.Show();
  Wait(0.6);
  EXPECT_FLOAT_EQ(gold.alpha, 1) << "a second hide does not leave the count below zero";
}

TEST_F(HudControls, APopupReopenedAsTheCoinsStartFadingBringsThemBack) {
  const CanvasGroup& gold = Hud().At("Gold").Require<CanvasGroup>();
  ExitConfirmPopup& exit = Hud().At("Exit").Require<ExitConfirmPopup>();
  exit.Show();
  Wait(0.6);
  exit.Hide();
  // Waits for the very moment the popup goes inactive instead of a fixed time, so that the next
  // show falls at the start of the coins' fade and not after it.
  ASSERT_TRUE(WaitFor([&] { return !exit.GetNode().IsActiveSelf(); }, 2));
  exit.Show();
  Wait(0.6);
  EXPECT_FLOAT_EQ(gold.alpha, 1);
  EXPECT_TRUE(gold.GetNode().IsActive()) << "the fade out begun as the popup closed does not hide the coins at its end";
}

TEST_F(HudControls, LeavingWarnsOfTheLostLifeOnlyWhenALifeIsTaken) {
  ExitConfirmPopup& exit = Hud().At("Exit").Require<ExitConfirmPopup>();
  PlayerDataContext& player = contexts().playerData;
  // The text is copied while the popup is open, and the popup is closed again before returning.
  // Each call therefore starts from hidden, and the text has to be made anew for the lives the
  // player has at that time.
  const auto showAndRead = [&] {
    exit.Show();
    Wait(0.6);
    std::string text = exit.Description->text;
    exit.Hide();
    Wait(0.6);
    return text;
  };
  const std::string costly = showAndRead();
  EXPECT_NE(costly.find("lose a life"), std::string::npos) << costly;
  // The popup is hidden again by now, so these checks read each node's own switch, which does not
  // depend on its parents being active.
  EXPECT_TRUE(exit.LifeCost->IsActiveSelf());
  EXPECT_FALSE(exit.EndlessSign->IsActiveSelf());

  player.ReplaceInfiniteLivesCooldown(TimeSpan::FromMinutes(30), DateTime::UtcNow() + TimeSpan::FromMinutes(30));
  const std::string endless = showAndRead();
  EXPECT_EQ(endless.find("life"), std::string::npos) << endless;
  EXPECT_FALSE(endless.empty());
  EXPECT_FALSE(exit.LifeCost->IsActiveSelf()) << "no lost heart while endless lives run";
  EXPECT_TRUE(exit.EndlessSign->IsActiveSelf());

  player.RemoveInfiniteLivesCooldown();
  EXPECT_EQ(showAndRead(), costly);
  EXPECT_TRUE(exit.LifeCost->IsActiveSelf());
  EXPECT_FALSE(exit.EndlessSign->IsActiveSelf());
}

}  // namespace
}  // namespace ember
