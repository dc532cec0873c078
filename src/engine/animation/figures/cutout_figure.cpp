#include "engine/animation/figures/cutout_figure.h"

#include "engine/scene/scene_fields.h"

namespace ember {
void CutoutFigure::Describe(Fields& fields) {
  ClipPlayer::Describe(fields);
  fields("skins", _skins);
  fields("skin", _skin);
}

void CutoutFigure::OnCreate() {
  if (!_skin.empty()) SetSkin(_skin);
}

Node* CutoutFigure::FindBone(std::string_view name) const {
  return name.empty() ? nullptr : FindAnimatedNode(GetNode(), name);
}

void CutoutFigure::SetSkin(std::string name) {
  if (!name.empty() && !HasSkin(name)) throw MissingError(fmt::format("{} has no skin \"{}\"", GetNode().Path(), name));
  _skin = std::move(name);
  // The skin is the rest pose of the clips, so the clip is taken off while it changes.
  _pose.Release(GetNode());
  _skinPose.Begin();
  if (!_skin.empty()) _skinPose.Sample(*_skins.at(_skin).asset, GetNode(), 0);
  _skinPose.Commit(Pose::Leftovers::ReturnToRest);
  Show();
}

void CutoutFigure::SetFlipped(bool isFlipped) {
  if (isFlipped != IsFlipped()) GetNode().SetLocalScale(GetNode().LocalScale() * Vec3(-1, 1, 1));
}

}  // namespace ember
