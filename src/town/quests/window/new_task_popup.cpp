#include "town/quests/window/new_task_popup.h"

#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void NewTaskPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("newTaskPrefab", newTaskPrefab);
  fields("_image", _image);
  fields("_shortDescription", _shortDescription);
  fields("_baseMoveTime", _baseMoveTime);
}

void NewTaskPopup::SetInfoInView(SpriteRef sprite, const std::string& shortDescription, int offset) {
  if (_image) _image->sprite = std::move(sprite);
  if (_shortDescription) _shortDescription->text = shortDescription;
  GetNode().SetLocalPosition(GetNode().LocalPosition() - Vec3(0, BaseMoveOffset * static_cast<float>(offset - 1), 0));
}

}  // namespace ember
