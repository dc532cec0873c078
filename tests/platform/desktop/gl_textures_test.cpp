#include "platform/desktop/gl_textures.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

TEST(GlTextures, AHalvedPictureIsTheRoundedMeanOfEachChannelApart) {
  // Texels of every byte, with runs of full channels beside empty ones, which a sum that carried from one channel into
  // the next would show.
  constexpr Vec2i kSize{12, 8};
  std::vector<std::uint8_t> texels(std::size_t{4} * kSize.x * kSize.y);
  std::uint32_t seed = 7;
  for (std::size_t at = 0; at < texels.size(); ++at) {
    seed = seed * 1103515245 + 12345;
    texels[at] = at < 48 ? 255 * (at % 2) : static_cast<std::uint8_t>(seed >> 16);
  }
  const std::vector<std::uint8_t> halved = Halved(kSize, texels);
  ASSERT_EQ(halved.size(), texels.size() / 4);
  const auto texel = [&](int x, int y, int channel) { return int{texels[4 * (y * kSize.x + x) + channel]}; };
  for (int y = 0; y < kSize.y / 2; ++y) {
    for (int x = 0; x < kSize.x / 2; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        const int sum = texel(2 * x, 2 * y, channel) + texel(2 * x + 1, 2 * y, channel) +
                        texel(2 * x, 2 * y + 1, channel) + texel(2 * x + 1, 2 * y + 1, channel);
        EXPECT_EQ(halved[4 * (y * kSize.x / 2 + x) + channel], (sum + 2) / 4) << x << ", " << y << ", " << channel;
      }
    }
  }
  // Means of three quarters, a half and a quarter, and of one full channel.
  const std::vector<std::uint8_t> block{1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 255};
  EXPECT_THAT(Halved({2, 2}, block), testing::ElementsAre(1, 1, 0, 64));
}

}  // namespace
}  // namespace ember
