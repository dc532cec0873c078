#include "town/quests/window/new_task_popup.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

constexpr float kShownSeconds = 3.0f;

}  // namespace

void NewTaskPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("newTaskPrefab", newTaskPrefab);
  fields("_image", _image);
  fields("_shortDescription", _shortDescription);
  fields("_baseMoveTime", _baseMoveTime);
}

void NewTaskPopup::SetInfoInView(SpriteRef sprite, const std::string& shortDescription, int offset) {
  LoadAutoImages();
  if (_image) _image->sprite = sprite;
  if (_shortDescription) _shortDescription->text = shortDescription;

  // Each later toast stands below the one before, slides further in and as much more slowly; they leave the same way.
  Node& toast = GetNode();
  toast.SetLocalPosition(toast.LocalPosition() - Vec3(0, BaseMoveOffset * static_cast<float>(offset - 1), 0));
  const float share = static_cast<float>(offset);
  const float seconds = share * _baseMoveTime;
  const Vec2 rest = toast.AnchoredPosition();
  TweenSequence(*this)
      .Append(Tweens::MoveAnchored(toast, {-BaseMoveOffset * share, rest.y}, seconds))
      .AppendPause(kShownSeconds)
      .Append(Tweens::MoveAnchored(toast, {BaseMoveOffset, rest.y}, seconds))
      .AppendCall(this, [this] {
        try {
          GetNode().Destroy();
        } catch (const std::exception& error) {
          EngineLog::Error(std::string("Don`t worry. possible reset exception: ") + error.what());
        }
      });
}

}  // namespace ember
