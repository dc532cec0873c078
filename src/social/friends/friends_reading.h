/// What the reading of the friends list and of the requests for lives share: the answer's "data" list, the one entity
/// of each person, and the pictures of those who have none yet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/json.h"

namespace ember {

class SocialContext;
class SocialEntity;
struct SocialResult;

namespace FriendsReading {

/// The path of a friend's picture.
std::string AvatarPath(const std::string& friendId);

/// The elements of the answer's "data" list. None for an answer whose top level is a list, that is no JSON object, or
/// that has no such list; the reason is logged.
std::optional<Json::Array> DataOf(const SocialResult& result);

/// The person's entity, made on first sight: the key is the name followed by the id. Both are written again.
SocialEntity& TakePerson(SocialContext& social, const Json& person);

/// Asks for the pictures of those who have none, all at once; `done` runs once all have answered, or at once when
/// nobody needs one. A picture that fails leaves its friend without.
void LoadAvatars(const std::vector<Ref<SocialEntity>>& people, std::function<void()> done);

}  // namespace FriendsReading
}  // namespace ember
