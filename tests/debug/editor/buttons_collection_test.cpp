/*
 * Loads a small scene from text and checks which button names the collection gathers from it, in
 * what order, and that gathering again gives the same list.
 */
#include "debug/editor/buttons_collection.h"

#include <string>
#include <vector>

#include "support/game/game_test.h"

namespace ember {
namespace {

using Names = std::vector<std::string>;

class ButtonsCollectionTest : public GameTest {};

TEST_F(ButtonsCollectionTest, GathersTheOpenScenesButtonsThenItsOwnEachNameOnce) {
  // "Again" carries the name "Play" a second time and adds nothing. "Asleep" is inactive and
  // outside "Tools", so it is left out, while the inactive "Spare" lies below the collection and
  // comes last.
  ButtonsCollection& collection = *LoadSceneText(R"({"nodes": [
      {"name": "Play", "behaviours": {"UiButton": {}, "BaseButton": {"ButtonName": "Play"}}},
      {"name": "Shop", "behaviours": {"UiButton": {}, "BaseButton": {"ButtonName": "Shop"}}},
      {"name": "Asleep", "active": false, "behaviours": {"UiButton": {}, "BaseButton": {"ButtonName": "Asleep"}}},
      {"name": "Tools", "behaviours": {"ButtonsCollection": {}}, "children": [
        {"name": "Again", "behaviours": {"UiButton": {}, "BaseButton": {"ButtonName": "Play"}}},
        {"name": "Spare", "active": false, "behaviours": {"UiButton": {}, "BaseButton": {"ButtonName": "Spare"}}}]}]})")
                                       .FindFirst<ButtonsCollection>();
  collection.Grab();
  EXPECT_EQ(collection.Buttons, (Names{"Play", "Shop", "Spare"}))
      << "an inactive button counts only below the collection itself";

  // Grab starts a new list each time and doesn't append to the old one.
  collection.Grab();
  EXPECT_EQ(Names(collection.begin(), collection.end()), (Names{"Play", "Shop", "Spare"}));
}

}  // namespace
}  // namespace ember
