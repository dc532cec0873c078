/*
 * Keeps a list of the enabled cameras and converts between world units and screen pixels. All
 * conversions share one scale, taken from the display's height, and put the node's position at the
 * middle of the screen.
 */
#include "engine/graphics/ortho_camera.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr std::string_view kMainTag = "MainCamera";
constexpr float kLeastSize = 1e-4f;

// Holds plain pointers in the order of enabling; `OnEnable` and `OnDisable` must stay paired so
// that none outlives its camera.
RunLocal<std::vector<OrthoCamera*>> runningCameras;

Vec2 ScreenSize() { return Vec2(CurrentPlatform().GetDisplay().Size()); }

bool Lists(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

OrthoCamera* OrthoCamera::Main() {
  for (OrthoCamera* camera : *runningCameras) {
    if (camera->GetNode().tag == kMainTag) return camera;
  }
  return nullptr;
}

// Sorts a copy, so the shared list keeps its order; cameras of equal depth stay in the order of
// enabling.
std::vector<OrthoCamera*> OrthoCamera::All() {
  std::vector<OrthoCamera*> cameras = *runningCameras;
  std::ranges::stable_sort(cameras, {}, &OrthoCamera::depth);
  return cameras;
}

// Once `layers` has an entry, `hiddenLayers` is ignored.
bool OrthoCamera::Sees(std::string_view layer) const {
  return layers.empty() ? !Lists(hiddenLayers, layer) : Lists(layers, layer);
}

Rect OrthoCamera::View() const { return Rect::Around(Vec2(GetNode().Position()), ScreenSize() / PixelsPerUnit()); }

// A height of 1000 pixels and a size of 5 give 100 pixels per unit. The lower bound keeps a size
// of zero or less from dividing by zero or flipping the picture.
float OrthoCamera::PixelsPerUnit() const { return ScreenSize().y / (2 * std::max(size, kLeastSize)); }

Vec2 OrthoCamera::WorldToScreen(Vec2 world) const {
  return (world - Vec2(GetNode().Position())) * PixelsPerUnit() + ScreenSize() * 0.5f;
}

Vec2 OrthoCamera::ScreenToWorld(Vec2 screen) const {
  return (screen - ScreenSize() * 0.5f) / PixelsPerUnit() + Vec2(GetNode().Position());
}

// The world moves by whole pixels, so that a camera that drifts by less than one, as one does that comes to rest,
// draws the same picture again.
Mat4 OrthoCamera::ViewMatrix() const {
  // Only the shift is rounded: at 100 pixels per unit, moving from x 0 to 0.003 shifts 960 to
  // 959.7, which rounds back to 960. `WorldToScreen` itself stays unrounded, so the two can differ
  // by up to half a pixel on each axis.
  Mat4 view(1);
  view[0].x = view[1].y = PixelsPerUnit();
  view[3] = Vec4(glm::round(WorldToScreen({0, 0})), 0, 1);
  return view;
}

void OrthoCamera::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("size", size);
  fields("depth", depth);
  fields("layers", layers);
  fields("hiddenLayers", hiddenLayers);
  fields("clears", clears);
  fields("background", background);
  fields("isOffscreen", isOffscreen);
}

void OrthoCamera::OnEnable() { runningCameras->push_back(this); }

void OrthoCamera::OnDisable() { std::erase(*runningCameras, this); }

void LightPass::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("source", source);
  fields("darkness", darkness);
  fields("strength", strength);
}

}  // namespace ember
