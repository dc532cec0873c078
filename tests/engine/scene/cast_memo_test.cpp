#include "engine/scene/cast_memo.h"

#include <utility>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace ember {
namespace {

/// An interface that comes before `Behaviour`, so that the behaviour lies inside its objects at an offset.
class Marked {
 public:
  virtual ~Marked() = default;
  int mark = 0;
};

class MarkedBehaviour : public Marked, public Behaviour {};

/// Enough classes that some are sure to be placed beyond the place that they would take first.
template <int N>
class Numbered final : public MarkedBehaviour {};
template <int N>
class Unmarked final : public Behaviour {};

class CastMemos : public EngineTest {
 public:
  template <int... N>
  void AddAll(std::integer_sequence<int, N...>) {
    (behaviours.push_back(&node.Add<Numbered<N>>()), ...);
    (behaviours.push_back(&node.Add<Unmarked<N>>()), ...);
  }

  Node& node = Node::Create("Many");
  std::vector<Behaviour*> behaviours;
};

TEST_F(CastMemos, AnswerAsTheDynamicCastEveryTimeThroughOffsetsAndSharedPlaces) {
  AddAll(std::make_integer_sequence<int, 48>{});
  // Several rounds in turns, so that each answer is also given from memory after another class took its place.
  for (int round = 0; round < 3; ++round) {
    for (Behaviour* behaviour : behaviours) {
      EXPECT_EQ(CastMemo<Marked>::Cast(behaviour), dynamic_cast<Marked*>(behaviour));
      EXPECT_EQ(CastMemo<MarkedBehaviour>::Cast(behaviour), dynamic_cast<MarkedBehaviour*>(behaviour));
      EXPECT_EQ(CastMemo<Numbered<7>>::Cast(behaviour), dynamic_cast<Numbered<7>*>(behaviour));
      EXPECT_EQ(CastMemo<Behaviour>::Cast(behaviour), behaviour);
    }
  }
  EXPECT_EQ(CastMemo<Marked>::Cast(nullptr), nullptr);

  auto* marked = static_cast<Marked*>(&static_cast<MarkedBehaviour&>(*behaviours[5]));
  marked->mark = 5;
  EXPECT_EQ(node.Get<Marked>(), static_cast<Marked*>(&static_cast<MarkedBehaviour&>(*behaviours[0])));
  EXPECT_EQ(node.GetAll<Marked>().at(5)->mark, 5) << "each interface is that of its own behaviour";
  EXPECT_EQ(node.GetAll<Unmarked<3>>().size(), 1U);
}

}  // namespace
}  // namespace ember
