/*
 * Turns described structs into JSON and back and checks the text, the defaults and the error
 * messages. Describe fixes the order and names of the fields for both directions. Steps are held
 * by pointer to their base, so their type is named in the text and has to be in the type registry,
 * which the fixture fills.
 */
#include "engine/data/json_mapper.h"

#include "engine/core/run_local.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The values are far from 0 and 1, so that mixing up a value and its position would show.
enum class Tide { Ebb = -1, Flood = 100 };

struct Step : Record {};

struct Pause final : Step {
  float seconds = 0;
  void Describe(Fields& fields) override { fields("seconds", seconds); }
};

struct Diary {
  int day = 1;
  std::uint64_t id = 0;
  Tide tide = Tide::Ebb;
  std::optional<Vec2> place;
  std::vector<std::shared_ptr<Step>> steps;

  void Describe(Fields& fields) {
    fields("day", day);
    fields("id", id);
    fields("tide", tide);
    fields("place", place);
    fields("steps", steps);
  }
};

class JsonMapper : public EngineTest {
 public:
  JsonMapper() { Service<TypeRegistry>().Add<Pause>(); }
};

TEST_F(JsonMapper, WritesWhatItReadInTheDescribedOrder) {
  // The id is the largest 64-bit value, which a double cannot hold exactly. The floats must come
  // out as short as they went in, and the null step must keep its place.
  const std::string text =
      R"({"day":3,"id":18446744073709551615,"tide":100,"place":[0.1,2.0],"steps":[{"$type":"Pause","seconds":0.3},null]})";
  const auto diary = FromJson<Diary>(text);
  EXPECT_EQ(ToJson(diary), text);

  const Diary copy = CloneFields(diary);
  EXPECT_EQ(ToJson(copy), text);
  // Cloning makes new steps instead of sharing the pointers.
  EXPECT_NE(copy.steps[0], diary.steps[0]);
}

TEST_F(JsonMapper, KeepsDefaultsAndPassesOverUnknownFields) {
  const auto diary = FromJson<Diary>(R"({"tide": "Flood", "weather": [1], "steps": null})");
  // Absent fields keep what the struct was constructed with.
  EXPECT_EQ(diary.day, 1);
  EXPECT_EQ(diary.tide, Tide::Flood);
  // A value without a name is given as its number.
  EXPECT_EQ(EnumName(Tide::Ebb) + EnumName(static_cast<Tide>(7)), "Ebb7");
}

TEST_F(JsonMapper, RefusesBadDataAndSaysWhere) {
  // Where a source name and line are expected, the line breaks in the text put the mistake on that
  // line. In the fourth case the path counts from 0, so steps.1 is the second step.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"day\": 2.5\n}", "save:2: day: expected a whole number"},
      {R"({"day": 3000000000})", "out of range"},
      {R"({"tide": "Neap"})", "Tide has no value \"Neap\""},
      {"{\"steps\": [{},\n{\"$type\": \"Paws\"}]}", "save:2: steps.1: unknown type \"Paws\""},
      {R"({"steps": [{"$type": "SoundEmitter"}]})", "SoundEmitter is no Step"},
      {"{\"day\": 1,\n\n\"day\": 2}", "save:3: the key \"day\" is doubled"},
      {"{\n\"day\": }", "save:2: syntax error"},
      {"", "syntax error"},
      {std::string(100'000, '['), "nested too deeply"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&text = text] { FromJson<Diary>(text, "save"); }, ThrowsMessage<DataError>(HasSubstr(message)));
  }
}

TEST_F(JsonMapper, WritesALargeObjectWholeAndADoubledKeyOnce) {
  // Each member used to be looked for among all before it, and a downloaded object of this size took minutes.
  Json::Members members;
  for (int index = 0; index < 100'000; ++index) members.push_back({fmt::format("k{}", index), index});
  const Json large(std::move(members));
  EXPECT_EQ(Json::Parse(large.Dump()), large);

  // Built from members directly, because the parser refuses a doubled key, as the cases above
  // show.
  const Json doubled(Json::Members{{"tide", 1}, {"day", 2}, {"tide", 3}});
  EXPECT_EQ(doubled.Dump(), R"({"tide":1,"day":2})") << "the first of a doubled key is written, and only that";
}

}  // namespace
}  // namespace ember
