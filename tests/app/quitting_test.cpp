#include "support/game/town_test.h"

namespace ember {
namespace {

class Quitting : public TownTest {};

// The loading screen's timeline stops as the game goes away; the scene change that waited for it must not go on into a
// town that is being taken apart.
TEST_F(Quitting, AGameKilledWhileTheLoadingScreenComesUpQuitsQuietlyAndStartsAgain) {
  EnterTown();
  TapNode("PlayLevel");
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  Wait(0.1);
  Restart();
  EnterTown();
  EXPECT_NE(Scenes().FindNode("PlayLevel"), nullptr);
}

}  // namespace
}  // namespace ember
