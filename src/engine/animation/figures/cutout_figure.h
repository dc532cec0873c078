/// A figure whose bones are the nodes below its own, each drawn by a sprite or an image. Its clips name bones directly,
/// wherever they hang: "forearm:angle+". A skin is a clip whose first moment is put on for good, mostly sprites.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/clips/clip_player.h"

namespace ember {

class CutoutFigure final : public ClipPlayer {
 public:
  /// Null when there is none of that name.
  Node* FindBone(std::string_view name) const;

  bool HasSkin(std::string_view name) const { return _skins.contains(name); }
  const std::string& Skin() const { return _skin; }
  /// An empty name is the figure as it was built. Throws `MissingError` for an unknown one.
  void SetSkin(std::string name);

  /// Facing the other way is a negative x scale of the figure's node, which its clips therefore leave alone.
  bool IsFlipped() const { return GetNode().LocalScale().x < 0; }
  void SetFlipped(bool isFlipped);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  std::map<std::string, FittedRef<AnimationClip>, std::less<>> _skins;
  std::string _skin;
  Pose _skinPose;
};

}  // namespace ember
