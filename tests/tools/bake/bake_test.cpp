/*
 * Runs the baking program on small sources and checks the files it leaves behind. BakeTest gives
 * each test a folder of its own for sources, output and cache; a test writes sources, calls Bake,
 * and then reads the index files, looks at texels or measures sounds with sox. The index gives
 * shapes with y up, while sources and texels count from the top, so many expected numbers are
 * flipped. The cache lasts as long as the test, which lets a second Bake show what is redone.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "bake/system.h"

namespace ember::bake {
namespace {

using Json = nlohmann::json;
using Colour = std::array<int, 4>;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// At a scale of 1 the side is also the size in texels, so tests can reckon directly in page
// positions.
std::string Square(int side, std::string_view fill) {
  return fmt::format(
      R"(<svg width="{0}" height="{0}" data-scale="1"><rect width="{0}" height="{0}" fill="{1}"/></svg>)", side, fill);
}

// With a single stop the gradient paints one flat colour. Art that fills with url(#paint)
// therefore depends on the palette file, and a test can change its look without touching the art.
std::string Palette(std::string_view colour) {
  return fmt::format(R"(<svg><linearGradient id="paint"><stop stop-color="{}"/></linearGradient></svg>)", colour);
}

/// The loudest tenth of a second, in decibels, measured as the levelling measures it.
double Loudness(const Path& file) {
  const Path raw = file.string() + ".raw";
  // sox decodes the file to bare 32-bit floats, without a header, so the bytes can be copied
  // straight into samples.
  RunProgram({"sox", file, "-t", "f32", raw});
  const std::string bytes = ReadFile(raw);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // A tenth of a second at 44100 samples a second.
  constexpr std::size_t kWindow = 4410;
  double energy = 0;
  double most = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // A sliding sum: each step adds the newest square and drops the one that leaves the window. A
    // sound shorter than the window is still divided by its full length, so a full-scale square
    // wave of 0.004 seconds, about 176 samples, measures about -14 dB although it peaks at 0.
    energy += std::pow(samples[i], 2) - (i >= kWindow ? std::pow(samples[i - kWindow], 2) : 0);
    most = std::max(most, energy);
  }
  return 10 * std::log10(most / kWindow);
}

// Sources, output and cache lie side by side under one temporary root, so tests share nothing and
// one removal clears up.
class BakeTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path() / "bake-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so the root can be taken from the pattern
    // only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    // Bake passes this file on every run, so it must exist even for tests without painted art.
    Write("art/palette.svg", Palette("#00f"));
  }
  void TearDown() override { remove_all(_root); }

  Path Source(const Path& name) const { return _root / "sources" / name; }
  Path Output(const Path& name) const { return _root / "baked" / name; }
  void Write(const Path& name, std::string_view text) const { WriteFile(Source(name), text); }
  Json Index(const Path& kind) const { return Json::parse(ReadFile(Output(kind / "index.json"))); }

  std::string Bake() const {
    // The programs are found from the running test's own location, not from the working directory.
    const Path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // Returns what the program printed, which is empty when there was nothing to do. A failed bake
    // comes out as a std::runtime_error carrying the program's message.
    return RunProgram({programs / "bake", "--sources", Source(""), "--output", Output(""), "--cache", _root / "cache",
                       "--palette", Source("art/palette.svg"), "--sound-font",
                       programs / "../share/emberfolk/instruments.sf2"});
  }

  Colour PageTexel(const Json& page, int x, int y) const {
    const std::string bytes = ReadFile(Output("art") / page["file"].get<std::string>());
    EXPECT_EQ(bytes.size(), page["width"].get<std::size_t>() * page["height"].get<std::size_t>() * 4);
    // Pages are bare rows of four bytes a texel without padding, as the size check above confirms.
    const auto channel = [&](int i) { return std::uint8_t(bytes.at((y * page["width"].get<int>() + x) * 4 + i)); };
    return {channel(0), channel(1), channel(2), channel(3)};
  }

  /// Counted from the top left of the sprite's rect.
  Colour SpriteTexel(const std::string& name, int x, int y) const {
    // The position is not held to the rect: negative or larger values read the texels around the
    // sprite, which is how the tests look at its extruded edge.
    const Json index = Index("art");
    const Json& sprite = index["sprites"].at(name);
    return PageTexel(index["pages"].at(sprite["page"].get<int>()), sprite["rect"][0].get<int>() + x,
                     sprite["rect"][1].get<int>() + y);
  }

 private:
  Path _root;
};

TEST_F(BakeTest, DescribesAndDrawsTheSpritesOfASheet) {
  // Sprites of a sheet are named by the atlas folder and their id, so this file gives town/sign
  // and town/frame; neither the deeper folder nor the file's name appears. A single picture takes
  // its file's name, as town/wall does.
  Write("art/town/deep/sheet.svg", R"svg(<svg data-scale="2" data-unit="50">
    <defs><rect id="dab" width="10" height="4" fill="url(#paint)"/></defs>
    <svg id="sign" x="300" width="40" height="20" viewBox="-10 0 40 20" data-pivot="0 15"><use href="#dab" y="2"/></svg>
    <svg id="frame" width="20" height="20" data-border="1 2 3 4"><rect width="5" height="5" fill="red" opacity=".2"/></svg>
  </svg>)svg");
  Write("art/town/wall.svg", Square(8, "#0f0"));
  Write("art/town/board.svg", R"(<svg width="100" height="100" data-scale="1" data-border="10">
    <rect width="100" height="100" fill="#0f0" opacity=".5"/><rect x="2" y="2" width="96" height="96" fill="#0f0"/>
  </svg>)");
  Write("art/town/band.svg", R"(<svg width="100" height="100" data-scale="1" data-border="10 0 10 0">
    <rect width="100" height="100" fill="#0f0"/>
  </svg>)");
  Bake();

  Json sprites = Index("art")["sprites"];
  EXPECT_EQ(sprites["town/sign"]["size"], Json({40, 20}));
  // The dab covers x 10 to 20 and, from the bottom, y 14 to 18. The trim adds a margin of one
  // texel, half a unit at scale 2, on each side: 9.5, 13.5, 11 by 5.
  EXPECT_EQ(sprites["town/sign"]["trim"], Json({9.5, 13.5, 11, 5}));
  // The pivot is given in viewBox coordinates: x is (0 + 10) / 40 and y, turned upwards, is (20 -
  // 15) / 20.
  EXPECT_EQ(sprites["town/sign"]["pivot"], Json({0.25, 0.25}));
  EXPECT_EQ(sprites["town/sign"]["unit"], 50);
  // Texel (0, 0) belongs to the clear margin, so the first painted one is at (1, 1).
  EXPECT_EQ(SpriteTexel("town/sign", 1, 1), (Colour{0, 0, 255, 255}));

  // The second and fourth numbers change places between the source and the index.
  EXPECT_EQ(sprites["town/frame"]["border"], Json({1, 4, 3, 2}));
  // Only a corner is painted, yet a sprite with a border keeps its whole size.
  EXPECT_EQ(sprites["town/frame"]["trim"], Json({0, 0, 20, 20}));
  EXPECT_EQ(sprites["town/frame"]["opaque"], false);
  // An opacity of .2 makes an alpha of 51, and the red is multiplied down to the same 51.
  EXPECT_EQ(SpriteTexel("town/frame", 0, 0), (Colour{51, 0, 0, 51})) << "premultiplied";

  EXPECT_EQ(sprites["town/wall"]["opaque"], true);
  // The rect is 8 by 8, so this texel lies two to the left of it and two below its last row.
  EXPECT_EQ(SpriteTexel("town/wall", -2, 9), (Colour{0, 255, 0, 255})) << "extruded";

  EXPECT_FALSE(sprites["town/frame"].contains("opaqueMiddle"));
  // The translucent rim is 2 wide and the border 10, so the middle and some way around it are
  // solid.
  EXPECT_EQ(sprites["town/board"]["opaqueMiddle"], true);
  EXPECT_EQ(sprites["town/board"]["opaque"], false);
  EXPECT_FALSE(sprites["town/band"].contains("opaqueMiddle")) << "its middle reaches its edges";

  // One colour all over, or over a sliced sprite's middle and what filtering reaches around it, can be drawn plain.
  EXPECT_EQ(sprites["town/wall"]["colour"], Json({0, 255, 0, 255}));
  EXPECT_EQ(sprites["town/board"]["middleColour"], Json({0, 255, 0, 255}));
  EXPECT_FALSE(sprites["town/board"].contains("colour")) << "its rim is translucent";
  EXPECT_FALSE(sprites["town/frame"].contains("colour"));
  EXPECT_FALSE(sprites["town/band"].contains("middleColour"));
}

TEST_F(BakeTest, KeepsSmallerCopiesOnlyOfPagesWithArtThatIsDrawnSmall) {
  Write("art/town/trees.svg", R"(<svg data-drawn-small="true">
    <svg id="oak" width="8" height="8" data-scale="1"><rect width="8" height="8" fill="#0f0"/></svg></svg>)");
  Write("art/town/well.svg", Square(8, "#00f"));
  Write("art/kit/button.svg", Square(8, "#f00"));
  Bake();

  // Smaller copies are a property of the page, so one marked sheet brings them to everything that
  // shares its page. The kit is an atlas of its own with its own page, where the field is left out
  // altogether.
  const Json index = Index("art");
  const auto pageOf = [&](const std::string& sprite) {
    return index["pages"].at(index["sprites"].at(sprite)["page"].get<int>());
  };
  EXPECT_EQ(pageOf("town/oak")["reduced"], true);
  EXPECT_EQ(pageOf("town/well")["reduced"], true) << "it shares the oak's page";
  EXPECT_FALSE(pageOf("kit/button").contains("reduced"));
  EXPECT_EQ(SpriteTexel("town/oak", 0, 0), (Colour{0, 255, 0, 255}));
}

TEST_F(BakeTest, OutlinesOnlyWhatLeavesItsCornersClear) {
  // The triangle fills the bottom left half. With y up its corners are (0, 0), (1, 0) and (0, 1),
  // so x + y stays near 1 along the slope; with y down one corner would reach 2. The limit of 1.1
  // leaves room for a margin.
  Write("art/town/ramp.svg", R"(<svg width="200" height="100" data-scale="1"><path d="M0 0L200 100H0Z"/></svg>)");
  Write("art/town/wall.svg", Square(200, "#0f0"));
  Bake();

  const Json sprites = Index("art")["sprites"];
  EXPECT_FALSE(sprites["town/wall"].contains("outline"));
  const Json& outline = sprites["town/ramp"]["outline"];
  EXPECT_EQ(outline.size(), 5U);
  for (const Json& corner : outline) EXPECT_LT(corner[0].get<double>() + corner[1].get<double>(), 1.1) << "y is up";
}

TEST_F(BakeTest, DrawsAMostlyClearBackdropAsPiecesAroundWhatShows) {
  Write("art/fog/banks.svg", R"(<svg width="900" height="600" data-scale="1">
    <rect width="60" height="40" fill="#fff"/><rect x="840" y="560" width="60" height="40" fill="#fff" opacity=".5"/>
  </svg>)");
  Write("art/fog/wall.svg", Square(900, "#0f0"));
  Bake();

  const Json sprites = Index("art")["sprites"];
  EXPECT_FALSE(sprites["fog/wall"].contains("pieces"));
  const Json& banks = sprites["fog/banks"];
  EXPECT_FALSE(banks.contains("outline"));
  ASSERT_TRUE(banks.contains("pieces"));
  // A piece is left, bottom, right and top as fractions of the picture. One single piece has to
  // cover the whole rectangle asked for.
  const auto holds = [&](double left, double bottom, double right, double top) {
    return std::ranges::any_of(banks["pieces"], [&](const Json& piece) {
      return piece[0] <= left && piece[1] <= bottom && piece[2] >= right && piece[3] >= top;
    });
  };
  EXPECT_TRUE(holds(0, 560 / 600.0, 60 / 900.0, 1)) << "the bank at the top left, y being up";
  EXPECT_TRUE(holds(840 / 900.0, 0, 1, 40 / 600.0));
  double area = 0;
  for (const Json& piece : banks["pieces"]) {
    area += (piece[2].get<double>() - piece[0].get<double>()) * (piece[3].get<double>() - piece[1].get<double>());
  }
  // The two banks cover 4800 of 540000 texels, under 0.01, so the limit allows margins but not one
  // large piece.
  EXPECT_LT(area, 0.05);
}

// Pieces leave out only what would add nothing at all to the picture: texels too faint to see still round a pixel
// up, and a page's smaller copies spread what shows further than filtering on the page does.
TEST_F(BakeTest, PiecesHoldAllThatAFilteredSampleMayTakeIn) {
  struct Case {
    std::string atlas;
    std::string extra;
    int reach;
  };
  // The first atlas has no smaller copies, so one texel around a bank is enough. The second gets
  // them through its tiny sprite and needs eight.
  const std::vector<Case> cases = {
      {"plain", "", 1},
      {"shrunk", R"(<svg data-drawn-small="true"><svg id="tiny" width="8" height="8" data-scale="1">
         <rect width="8" height="8" fill="#0f0"/></svg></svg>)",
       8},
  };
  for (const Case& each : cases) {
    // Banks in a corner and in the middle, and in the far corner a patch so faint that a blur would leave it in its
    // tail.
    Write("art/" + each.atlas + "/banks.svg", R"(<svg width="900" height="600" data-scale="1">
      <rect width="60" height="40" fill="#fff"/><rect x="400" y="300" width="60" height="40" fill="#fff"/>
      <rect x="892" y="592" width="8" height="8" fill="#fff" opacity=".006"/></svg>)");
    // Both atlases are written before the one bake below, and only the second has the extra sheet.
    if (!each.extra.empty()) Write("art/" + each.atlas + "/tiny.svg", each.extra);
  }
  Bake();

  const Json sprites = Index("art")["sprites"];
  for (const Case& each : cases) {
    SCOPED_TRACE(each.atlas);
    const Json& banks = sprites[each.atlas + "/banks"];
    ASSERT_TRUE(banks.contains("pieces")) << banks.dump();
    const Json& pieces = banks["pieces"];
    // In texels from the top left, as the pictures are drawn.
    const auto holds = [&](double left, double top, double right, double bottom) {
      return std::ranges::any_of(pieces, [&](const Json& piece) {
        // Pieces count y from the bottom, so the patch in rows 592 to 600 must lie within a piece
        // from 0 to at least 8.
        const auto side = [&](int index) { return piece[index].get<double>(); };
        return side(0) * 900 <= left && side(1) * 600 <= 600 - bottom && side(2) * 900 >= right &&
               side(3) * 600 >= 600 - top;
      });
    };
    EXPECT_TRUE(holds(892, 592, 900, 600)) << "the faint patch";
    // The bank covers columns 400 to 459 and rows 300 to 339, so with a reach of 8 the corners
    // tested run from (392, 292) to (467, 347).
    const int reach = each.reach;
    // Pieces may split the bank's surroundings, but each texel of them lies in one.
    for (const auto& [x, y] : {std::pair(400 - reach, 300 - reach), std::pair(459 + reach, 339 + reach),
                               std::pair(400 - reach, 339 + reach), std::pair(459 + reach, 300 - reach)}) {
      EXPECT_TRUE(holds(x, y, x + 1, y + 1)) << x << ", " << y;
    }
  }
}

TEST_F(BakeTest, SpillsOntoMorePagesThatEachHaveWhite) {
  Write("art/a/backdrop.svg", Square(1100, "#000"));
  // The colours differ only in a red of 0 to 4, which tells later which square a texel came from.
  for (int i = 0; i < 5; ++i) Write(fmt::format("art/b/{}.svg", i), Square(900, fmt::format("#0{}0000", i)));
  Bake();

  const Json pages = Index("art")["pages"];
  // One page for the first atlas and two for the second: the last page is under 1000 wide, so it
  // has no room for two squares side by side.
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_LT(pages[2]["width"], 1000);
  for (const Json& page : pages) {
    EXPECT_EQ(PageTexel(page, page["white"][0], page["white"][1]), (Colour{255, 255, 255, 255}));
  }
  for (int i = 0; i < 5; ++i) {
    // The squares span 0 to 899, so -2 and 901 both read two texels outside, at opposite corners.
    for (const int at : {-2, 901}) EXPECT_EQ(SpriteTexel(fmt::format("b/{}", i), at, at), (Colour{i, 0, 0, 255}));
  }
}

TEST_F(BakeTest, RedoesOnlyWhatChangedAndSweepsWhatIsGone) {
  Write("art/a/painted.svg", Square(4, "url(#paint)"));
  Write("art/b/plain.svg", Square(4, "#fff"));
  Write("sound/effects/beep.sox", "synth 0.1 sine 440");
  Bake();
  // Nothing has changed, so the second run does no work and prints nothing.
  EXPECT_EQ(Bake(), "");

  Write("art/palette.svg", Palette("#f00"));
  EXPECT_THAT(Bake(), HasSubstr("Baked 2 items")) << "one sprite and its atlas";
  EXPECT_EQ(SpriteTexel("a/painted", 0, 0), (Colour{255, 0, 0, 255}));

  // A lost output must come back although its sources are the same, while the outputs of lost
  // sources must go. The indexes stay even when a kind has no items left.
  remove(Output("art/a-0.rgba"));
  remove(Source("art/b/plain.svg"));
  remove(Source("sound/effects/beep.sox"));
  Bake();
  EXPECT_THAT(ListFiles(Output("")),
              testing::ElementsAre(Output("art/a-0.rgba"), Output("art/index.json"), Output("sound/index.json")));
}

TEST_F(BakeTest, LoopsLastExactlyTheirBarsAndEffectsAreLevelled) {
  Write("sound/music/waltz.abc", "X:1\nM:3/4\nL:1/4\nQ:1/4=90\nK:C\nCEG|c z2|\n");
  Write("sound/effects/faint.sox", "synth 0.2 sine 440 gain -40 # ignored\n\nsynth 0.2 sine 440 gain -40 pad 0.3 1");
  Write("sound/effects/loud.sox", "# level -6\nsynth 0.2 sine 440");
  // All peak: at the common loudness it would pass the ceiling, but its own level leaves room.
  Write("sound/effects/tick.sox", "# level -6\nsynth 0.004 square 1000");
  Bake();

  Json sounds = Index("sound")["sounds"];
  // Two bars of three beats at 90 a minute last 6 * 60 / 90 = 4 seconds. The tune ends in a rest,
  // which has to count, or the loop would come round early.
  EXPECT_NEAR(sounds["music/waltz"]["seconds"].get<double>(), 4, 1e-4);
  // Lines are laid over each other, not played in turn: the second starts at 0.3 and sounds for
  // 0.2, and its second of trailing silence is cut.
  EXPECT_NEAR(sounds["effects/faint"]["seconds"].get<double>(), 0.5, 0.01);
  const auto peak = [&](const char* name) {
    const std::string stats = RunProgram({"sox", Output("sound") / sounds[name]["file"].get<Path>(), "-n", "stats"});
    // The first number after the label is the overall peak; stod skips the spaces before it.
    return std::stod(stats.substr(stats.find("Pk lev dB") + std::strlen("Pk lev dB")));
  };
  // Both are sines, so their peaks differ just as their levels do: the gain of -40 is levelled
  // away, and only the -6 asked for by the loud one remains.
  EXPECT_NEAR(peak("effects/faint") - peak("effects/loud"), 6, 0.2);
  const auto loudness = [&](const char* name) { return Loudness(Output("sound") / sounds[name]["file"].get<Path>()); };
  EXPECT_NEAR(loudness("effects/tick"), loudness("effects/loud"), 0.3);
  EXPECT_LT(peak("music/waltz"), 0);
}

TEST_F(BakeTest, NamesTheFileAndTheFault) {
  // Stays in place for all cases, since one of them names a second sprite with the same id.
  Write("art/a/taken.svg", Square(4, "#fff"));
  // The path to write, its contents, and a part of the message that must point to the fault.
  const std::vector<std::array<std::string, 3>> cases{
      {"art/a/x.svg", "<svg>\n<g>\n</svg>", "x.svg:3"},
      {"art/a/x.svg", Square(4, "url(#piant)"), "#piant"},
      {"art/a/x.svg", Square(2041, "#fff"), "data-scale"},
      {"art/a/x.svg", R"(<svg width="4" height="4"><text>Hi</text></svg>)", "<text>"},
      {"art/a/x.svg", R"(<svg width="4" height="4" data-border="2"/>)", "middle"},
      {"art/a/x.svg", R"(<svg width="4" height="4" data-piovt="1 1"/>)", "data-piovt"},
      {"art/a/x.svg", R"(<svg width="100%" height="4"/>)", "width"},
      {"art/a/x.svg", R"(<svg width="4" height="4" data-drawn-small="yes"/>)", "data-drawn-small"},
      {"art/a/x.svg", R"(<svg><svg id="taken" width="4" height="4"/></svg>)", "taken.svg"},
      {"art/a/x.svg", Square(4, "none"), "draws nothing"},
      {"art/loose.svg", Square(4, "#fff"), "atlas"},
      {"sound/effects/x.sox", "synth 0.1 sine 440\nsynth sine 440", "line 2"},
      {"sound/effects/x.sox", "synth 0.1 sine 440 vol 0", "no sound"},
      {"sound/effects/x.sox", "synth 0.1 sine 440\nsynth 0.1 sawtooth 0.3k/200 lowpass 900", "line 2: sox draws"},
      {"sound/music/x.abc", "X:1\nM:4/4\nL:1/4\nK:C\nCCCC|CCC|CCCC|\n", "Bar"},
      {"sound/music/x.abc", "X:1\nM:4/4\nL:1/4\nQ:1/4=90\nK:C\nCCCC|[Q:1/4=60]CCCC|\n", "tempo"},
  };
  for (const auto& [name, text, fault] : cases) {
    SCOPED_TRACE(text);
    Write(name, text);
    // The path and the fault must both be in the one message.
    EXPECT_THAT([&] { Bake(); }, ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(name), HasSubstr(fault))));
    // Without this the next case could fail on this file's fault instead of its own.
    remove(Source(name));
  }
}

}  // namespace
}  // namespace ember::bake
