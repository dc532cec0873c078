/// How long each friend must be left alone after a message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "social/facebook_message_type.h"

namespace ember {

class Fields;

struct FriendsCooldown {
  /// The friend's id on the social network.
  std::string id;
  /// The end, in milliseconds of the game clock since 1970.
  std::int64_t ms = 0;
  FacebookMessageType type = FacebookMessageType::AskLives;

  bool IsCooldownOver() const;

  void Describe(Fields& fields);
};

class FriendsCooldownStateData final {
 public:
  void Describe(Fields& fields);

  std::vector<FriendsCooldown> list;
};

}  // namespace ember
