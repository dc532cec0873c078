/// Gives an image its sprite only when its popup shows.
#pragma once

#include <map>
#include <string>

#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;

class AutoLoadingPopupImages final : public Behaviour {
 public:
  /// How many images hold the sprite of that name.
  static int LoadCount(const std::string& path);

  void SetPath(std::string value) { _imagePath = std::move(value); }
  void SetPathImage(std::string path) { SetPath(std::move(path)); }

  /// Leaves an image alone that has a sprite.
  void LoadSprite();
  void UnLoadSprite();

  /// Also lists the actions "LoadSprite" and "UnLoadSprite".
  void Describe(Fields& fields) override;

 private:
  static inline RunLocal<std::map<std::string, int>> _LoadedSprites;

  void OnCreate() override;
  /// Null when there is no image or no path.
  UiImage* Target() const;

  /// That of its own node, unless one is named.
  Ref<UiImage> _imageObject;
  std::string _imagePath;
};

}  // namespace ember
