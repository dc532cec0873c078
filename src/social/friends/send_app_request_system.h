/// Carries out what the popup of lives between friends was confirmed for: asks the chosen friends for lives or sends
/// them some through the social network, or takes the lives that they sent. Each chosen friend is then left alone for
/// a day in that mode, and the handled requests are deleted. One request is handled at a time.
#pragma once

#include <string>
#include <vector>

#include "ecs/contexts/input_context.h"
#include "engine/core/object.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class SocialEntity;
struct SocialResult;
template <class E>
class EntityGroup;

class SendAppRequestSystem final : public ReactiveSystem<InputEntity> {
 public:
  /// At most this many lives come from friends.
  static constexpr int kFullLives = 5;

  explicit SendAppRequestSystem(Contexts& contexts);

 private:
  void React(const EntityList<InputEntity>& entities) override;
  void AcceptLives();
  void OnSendLives(const SocialResult& result);
  void SaveRequest();
  void RemoveAppRequests(const std::vector<std::string>& ids);
  void SetMode(FacebookMessageType type);

  Contexts& _contexts;
  EntityGroup<SocialEntity>& _allFriends;
  EntityGroup<SocialEntity>& _sentFriends;
  EntityGroup<SocialEntity>& _askedFriends;
  std::vector<std::string> _friendsIds;
  FacebookMessageType _type = FacebookMessageType::AskLives;
  Lifetime _lifetime;
};

}  // namespace ember
