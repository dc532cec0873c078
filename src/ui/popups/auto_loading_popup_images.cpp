/*
 * Puts a sprite found by its path into an image on request and takes it out again. LoadSprite and
 * UnLoadSprite keep a count for each path in _LoadedSprites, which LoadCount reads.
 */
#include "ui/popups/auto_loading_popup_images.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "foundation/log.h"

namespace ember {

void AutoLoadingPopupImages::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_imageObject", _imageObject);
  fields("_imagePath", _imagePath);
  fields.Action("LoadSprite", this, &AutoLoadingPopupImages::LoadSprite);
  fields.Action("UnLoadSprite", this, &AutoLoadingPopupImages::UnLoadSprite);
}

int AutoLoadingPopupImages::LoadCount(const std::string& path) {
  const auto count = _LoadedSprites->find(path);
  return count == _LoadedSprites->end() ? 0 : count->second;
}

void AutoLoadingPopupImages::OnCreate() {
  if (_imagePath.empty()) Log::MessageError("No path in AutoLoadingPopupsImages");
}

// An empty path gives null, which turns loading and unloading into no-ops. Otherwise the image
// that was set comes before the one on the node itself.
UiImage* AutoLoadingPopupImages::Target() const {
  if (_imagePath.empty()) return nullptr;
  return _imageObject ? _imageObject.Get() : GetNode().Get<UiImage>();
}

void AutoLoadingPopupImages::LoadSprite() {
  UiImage* image = Target();
  // An image that already shows a sprite is left alone, so a repeated load is not counted twice.
  if (!image || image->sprite) return;
  image->sprite = SpriteRef::Find(_imagePath);
  if (image->sprite) ++(*_LoadedSprites)[_imagePath];
}

void AutoLoadingPopupImages::UnLoadSprite() {
  UiImage* image = Target();
  if (!image || !image->sprite) return;
  image->sprite = {};
  // The entry goes with its last load, so the map holds only paths in use.
  if (--(*_LoadedSprites)[_imagePath] < 1) _LoadedSprites->erase(_imagePath);
}

}  // namespace ember
