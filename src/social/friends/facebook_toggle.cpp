/*
 * Names the row's parts for the scene's field description. SocialEntity is not among them, so a
 * row can exist without a friend and users check for that.
 */
#include "social/friends/facebook_toggle.h"

#include "ecs/contexts/social_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "engine/widgets/ui_text.h"
#include "social/friends/friend_avatar_image.h"

namespace ember {

void FacebookToggle::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Toggle", Toggle);
  fields("Name", Name);
  fields("Avatar", Avatar);
  fields("Description", Description);
  fields("HeartIcons", HeartIcons);
}

}  // namespace ember
