#include <ranges>

#include "support/game/town_test.h"

namespace ember {
namespace {

class LevelMusic : public TownTest {
 public:
  /// The latest piece of music that was started, and the volume it plays at.
  const RecordingAudio::Voice* Music() const {
    for (const RecordingAudio::Voice& voice : platform.audio.Voices() | std::views::reverse) {
      if (voice.isMusic) return &voice;
    }
    return nullptr;
  }
};

// Both pieces are made equally loud, so the level's must not play softer than the town's.
TEST_F(LevelMusic, PlaysAsLoudAsTheTownsMusic) {
  EnterTown();
  ASSERT_TRUE(Music());
  EXPECT_EQ(Music()->sound, "music/town");
  const float town = Music()->volume;

  Wait(1);
  TapNode("PlayLevel");
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  AwaitArrival();
  Wait(2);
  ASSERT_TRUE(Music());
  EXPECT_EQ(Music()->sound, "music/puzzle");
  EXPECT_FLOAT_EQ(Music()->volume, town);
}

}  // namespace
}  // namespace ember
