/// Walks a route of points, once, a counted number of times, or for ever. Each leg goes straight to its point, without
/// the path search or a walk animation, and may wait first and run actions before and after it.
///
/// An endless patrol ends only when it is cancelled; the leg under way still runs to its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

/// `PingPong` goes there and back, `Loop` starts again at the first point.
enum class PatrollingType { PingPong, Loop };

struct RoutePointDescription {
  static constexpr float kDefaultSpeed = 1;

  /// A town object, and which of its points.
  std::string PointId;
  std::string LocalPointId;
  /// Seconds before the leg to this point.
  float WaitTime = 0;
  /// Run before and after the walk; either may be left out.
  std::shared_ptr<const ICharacterActionDescription> Enter;
  std::shared_ptr<const ICharacterActionDescription> Exit;
  /// Isometric units a second.
  float Speed = kDefaultSpeed;

  void Describe(Fields& fields);
};

class PatrollingActionDescription final : public ICharacterActionDescription {
 public:
  static constexpr int kForever = -1;

  std::vector<RoutePointDescription> Points;
  ember::PatrollingType PatrollingType = ember::PatrollingType::PingPong;
  /// How many passes; `kForever` for no end.
  int Repeat = kForever;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class PatrollingActionProcessor final : public ActionProcessor<PatrollingActionDescription> {
 public:
  explicit PatrollingActionProcessor(Contexts& contexts) : _contexts(contexts) {}

  Stream Endless(AIEntity& entity, std::shared_ptr<const PatrollingActionDescription> description);
  /// Throws `std::out_of_range` for an unknown kind of patrol.
  Stream Multiple(AIEntity& entity, std::shared_ptr<const PatrollingActionDescription> description);
  /// The wait, the enter action, the walk and the exit action.
  Stream MoveToPoint(AIEntity& entity, const RoutePointDescription& routePoint);
  Stream MoveToPointByPath(AIEntity& entity, const RoutePointDescription& routePoint);

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const PatrollingActionDescription> description) override;
  std::string WrongClassMessage() const override { return "PatrollingActionDescription"; }

  /// The legs of one pass, in order.
  Stream Pass(AIEntity& entity, std::shared_ptr<const PatrollingActionDescription> description, bool andBack);
  Stream RunNested(AIEntity& entity, std::shared_ptr<const ICharacterActionDescription> action);

  Contexts& _contexts;
};

}  // namespace ember
