/// Reads the friends list when asked by a `RequestFriends` flag, with each friend's picture, and gives back the
/// cooldowns of asking and sending that a saved run left still running. The flag goes once the list has been read.
#pragma once

#include "ecs/contexts/input_context.h"
#include "engine/core/object.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class SocialEntity;
struct SocialResult;

class RequestFacebookFriendsSystem final : public ReactiveSystem<InputEntity> {
 public:
  static constexpr const char* kFriendsPath = "me/friends?fields=id,name";

  explicit RequestFacebookFriendsSystem(Contexts& contexts);

  void Initialize() override;

 private:
  bool Accepts(const InputEntity& entity) const override;
  void React(const EntityList<InputEntity>& entities) override;
  void OnGetAppUsers(const SocialResult& result);
  void RestoreCooldowns(SocialEntity& person) const;

  Contexts& _contexts;
  /// Answers that come after the system has gone are dropped.
  Lifetime _lifetime;
};

}  // namespace ember
