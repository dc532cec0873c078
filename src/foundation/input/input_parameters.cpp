/*
 * Binds each camera setting to the key that data uses for it; a key must keep its spelling, or
 * existing data no longer reaches its field.
 */
#include "foundation/input/input_parameters.h"

namespace ember {

void InputParameters::Describe(Fields& fields) {
  fields("ScrollSpeed", ScrollSpeed);
  fields("ScrollDeacceleration", ScrollDeacceleration);
  fields("ScrollTime", ScrollTime);
  fields("orthoZoomSpeed", orthoZoomSpeed);
  fields("minOrtho", minOrtho);
  fields("maxOrtho", maxOrtho);
  fields("zoomThreshold", zoomThreshold);
  fields("VirtualCameraPrefab", VirtualCameraPrefab);
  fields("cameraInertiaRate", cameraInertiaRate);
}

}  // namespace ember
