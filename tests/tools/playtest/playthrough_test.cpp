/*
 * Runs a game without its story into the town, then asks for sprites by id and watches the game's
 * error count, which must rise when the error sprite stands in for a picture.
 */
#include "playtest/playthrough.h"

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "engine/core/engine_log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "playtest/puzzle/level_bot.h"

namespace ember::playtest {
namespace {

TEST(Playthrough, CountsTheErrorSpriteShownForAnIdWithoutAPictureAsAnError) {
  Playthrough game{{.leavesStoryOut = true}};
  LevelBot(game).EnterTown();
  // The counts below are running totals, so they hold only from a start at zero.
  ASSERT_EQ(game.Errors(), 0);
  SpriteManagerWrapper& sprites = Contexts::sharedInstance().SpriteManager();

  (void)sprites.ById("rewardStars");
  EngineLog::Warning("a warning about something else");
  EXPECT_EQ(game.Errors(), 0);

  EXPECT_EQ(sprites.ById("rewardNoSuchThing"), sprites.ErrorSprite);
  EXPECT_EQ(game.Errors(), 1);
  EXPECT_EQ(sprites.ById(""), sprites.ErrorSprite);
  EXPECT_EQ(game.Errors(), 2);
}

}  // namespace
}  // namespace ember::playtest
