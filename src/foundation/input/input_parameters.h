/// How the town's camera answers to the fingers.
#pragma once

#include "engine/assets/asset_ref.h"

namespace ember {

struct InputParameters {
  /// A factor on panning.
  float ScrollSpeed = 1;
  float ScrollDeacceleration = 0.1f;
  float ScrollTime = 0.5f;
  /// The change of a pinch is divided by it.
  float orthoZoomSpeed = 0.5f;
  /// The camera's size at the closest and at the farthest zoom.
  float minOrtho = 3;
  float maxOrtho = 6;
  /// A pinch is ignored while the squared movement of both fingers in a frame is less.
  float zoomThreshold = 0.05f;
  TemplateRef<> VirtualCameraPrefab;
  /// The share of its speed that a glide loses in a second.
  float cameraInertiaRate = 3;

  void Describe(Fields& fields);
};

}  // namespace ember
