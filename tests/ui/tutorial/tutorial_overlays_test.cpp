/*
 * Checks, inside an entered town, which objects stand above the tutorial veil as one step follows
 * another. The step tests open the arrows popup, switch steps with ShowTutorialStep and let Wait
 * pass time, so checks before and after a Wait separate what happens at once from what happens
 * later. Whether an object is lifted is read from its Canvas: the sorting order, or whether there
 * is a canvas at all. The last test covers the hint's text, anchors and closing.
 */
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/node.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_image.h"
#include "support/game/town_test.h"
#include "ui/buttons/base_button.h"
#include "ui/root/game_ui_view.h"
#include "ui/tutorial/tutorial_arrows.h"
#include "ui/tutorial/tutorial_help_message_popup.h"
#include "ui/tutorial/tutorial_object.h"

namespace ember {
namespace {

class TutorialOverlays : public TownTest {
 public:
  TutorialOverlays() { EnterTown(); }

  // GetPopup must have a view to give as soon as SetOpen and SetNoShadow have run; no time passes
  // in between.
  template <class T>
  static T& Open() {
    GameUIEntity& popup = contexts().FindOrCreatePopup<T>();
    popup.SetOpen(true);
    popup.SetNoShadow(true);
    return *contexts().GetPopup<T>();
  }

  static Node& Hud(std::string_view path) { return *contexts().gameUI.gameUIView().value->GetNode().Find(path); }
  static Node& Newspaper() { return Hud("Bottom/Newspaper"); }
  static float Dark(const TutorialArrows& arrows) { return arrows.darkObject->color.a; }
};

TEST_F(TutorialOverlays, AStepLiftsItsObjectsOverTheVeilAndTheNextOneUnderAVeilPutsThemBackAtOnce) {
  Node& stars = Hud("Top/Stars");
  auto& ownCanvas = stars.Add<Canvas>();
  // A marker value: finding 7 again later shows that the canvas was restored, not merely reset.
  ownCanvas.sortingOrder = 7;
  TutorialArrows& arrows = Open<TutorialArrows>();
  Wait(0.1);

  arrows.ShowTutorialStep("StarsInstance");
  Wait(0.4);
  EXPECT_TRUE(ownCanvas.overridesSorting);
  EXPECT_EQ(ownCanvas.sortingOrder, TutorialArrows::kLiftedSortingOrder);
  EXPECT_NEAR(Dark(arrows), 0.588f, 0.01f);

  // With no Wait before the next two checks, the restore has to happen inside this call.
  arrows.ShowTutorialStep("QuestPickInstance");
  EXPECT_FALSE(ownCanvas.overridesSorting) << "an object's own canvas gets back exactly what it had";
  EXPECT_EQ(ownCanvas.sortingOrder, 7);
  Wait(0.02);
  EXPECT_EQ(stars.Get<TutorialObject>(), nullptr);
  ASSERT_NE(Newspaper().Get<Canvas>(), nullptr);
  EXPECT_EQ(Newspaper().Get<Canvas>()->sortingOrder, TutorialArrows::kLiftedSortingOrder);

  // Disabled and enabled again, a lifted object stays on top.
  Newspaper().Get<Canvas>()->sortingOrder = 0;
  // The order was just overwritten with 0, so the lifted one returns only if switching the node
  // off and on applies it again.
  Newspaper().SetActive(false);
  Newspaper().SetActive(true);
  EXPECT_EQ(Newspaper().Get<Canvas>()->sortingOrder, TutorialArrows::kLiftedSortingOrder);
}

TEST_F(TutorialOverlays, AStepWithoutAVeilLetsTheOldObjectsDownOnceItsArrowsHaveGone) {
  TutorialArrows& arrows = Open<TutorialArrows>();
  Wait(0.1);
  arrows.ShowTutorialStep("QuestPickInstance");
  Wait(0.4);
  ASSERT_NE(Newspaper().Get<Canvas>(), nullptr);

  arrows.ShowTutorialStep("TownSpotlight");
  EXPECT_NE(Newspaper().Get<Canvas>(), nullptr) << "kept while the old arrows shrink";
  Wait(0.4);
  EXPECT_EQ(Newspaper().Get<Canvas>(), nullptr) << "an object that had no canvas loses the one it was given";
  EXPECT_NEAR(Dark(arrows), 0, 0.01f);

  arrows.ShowTutorialStep("NoSuchStep");
  EXPECT_EQ(arrows.CurrentStep(), nullptr);
}

TEST_F(TutorialOverlays, AnObjectThatTwoStepsLiftComesDownOnlyWhenTheLastOfThemHasGone) {
  // Each booster slot's step lifts the hint above the veil too.
  const Node& hint = *Open<TutorialHelpMessagePopup>().Position;
  TutorialArrows& arrows = Open<TutorialArrows>();
  Wait(0.1);
  // Looks the canvas up on each call, because steps add and remove it; a missing canvas counts as
  // not lifted.
  const auto isLifted = [&hint] {
    const auto* canvas = hint.Get<Canvas>();
    return canvas && canvas->sortingOrder == TutorialArrows::kLiftedSortingOrder;
  };

  arrows.ShowTutorialStep("prebooster_bombs");
  Wait(0.4);
  ASSERT_TRUE(isLifted());
  // No Wait separates this step from the next, so the first step's arrows are still leaving when
  // the third step lifts the hint again.
  arrows.ShowTutorialStep("TownSpotlight");
  ASSERT_TRUE(isLifted()) << "kept while the old arrows shrink";
  arrows.ShowTutorialStep("prebooster_riddle");
  Wait(0.4);
  EXPECT_TRUE(isLifted()) << "the first step's arrows went and took the hint down with them";

  // The state to return to is the one before the first lift; at the second lift the hint already
  // had a lifted canvas.
  arrows.ShowTutorialStep("NoSuchStep");
  Wait(0.4);
  EXPECT_EQ(hint.Get<Canvas>(), nullptr) << "the hint gets back what it had before the first step";
  EXPECT_EQ(hint.Get<TutorialObject>(), nullptr);
}

TEST_F(TutorialOverlays, TheHintFindsItsTextSitsAtItsAnchorAndClosesByItsButton) {
  TutorialHelpMessagePopup& hint = Open<TutorialHelpMessagePopup>();
  Wait(0.1);
  // A bare term gets the "Local/" prefix, while one that already has a category, such as "GUI/ok",
  // stays as it is.
  hint.SetText("tutorHello");
  EXPECT_EQ(hint.Localization->Key().term, "Local/tutorHello");
  hint.SetText("GUI/ok");
  EXPECT_EQ(hint.Localization->Key().term, "GUI/ok");

  // 0 and 12 lie outside the anchors and fall back to the offset of 5, the centre.
  const std::vector<std::pair<int, Vec2>> anchors{
      {1, {-350, 250}}, {5, {0, 0}}, {9, {350, -250}}, {0, {0, 0}}, {12, {0, 0}}};
  for (const auto& [anchor, offset] : anchors) {
    EXPECT_EQ(TutorialHelpMessagePopup::PositionOnScreen(static_cast<TutorHelpPosition>(anchor)), offset) << anchor;
  }

  EXPECT_FALSE(hint.closeButton->GetNode().IsActiveSelf());
  // The repeated call must leave the button shown, with one click still enough to close the hint.
  hint.SetCloseButton();
  hint.SetCloseButton();
  ASSERT_TRUE(hint.closeButton->GetNode().IsActiveSelf());
  hint.closeButton->OnClick();
  EXPECT_TRUE(hint.Entity->isClose());
  EXPECT_FALSE(hint.closeButton->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace ember
