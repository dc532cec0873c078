/// A fixture for trees of widgets on an overlay canvas, at first on a screen of the layout's own size.
#pragma once

#include <fmt/format.h>

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/widgets/canvas.h"
#include "support/engine_test.h"

namespace ember {

class CanvasFixture : public EngineTest {
 protected:
  /// `children` and `neighbours` are nodes, separated by commas: those of the canvas "UI", and further roots.
  void Show(std::string_view children, std::string_view neighbours = R"({"name": "Nothing"})") {
    _scene = &LoadSceneText(
        fmt::format(R"({{"nodes": [{{"name": "UI", "behaviours": {{"Canvas": {{}}}}, "children": [{}]}}, {}]}})",
                    children, neighbours));
  }

  /// The path starts at the canvas; further roots are "../Name".
  Node& At(std::string_view path) const {
    Node* node = _scene->Find(path.starts_with("../") ? std::string(path.substr(3)) : fmt::format("UI/{}", path));
    if (!node) throw MissingError(std::string(path));
    return *node;
  }
  template <class T>
  T& The(std::string_view path) const {
    return At(path).Require<T>();
  }
  Vec2 CenterOf(std::string_view path) const { return ScreenRectOf(At(path)).Center(); }

  static constexpr Vec2 kMiddle{960, 540};
  Lifetime listening;

 private:
  Ref<Scene> _scene;
};

/// Compares with a rectangle given as left, bottom, right, top.
MATCHER_P4(IsRect, left, bottom, right, top, "") {
  const Vec4 actual(arg.min, arg.max);
  *result_listener << fmt::format("{}, {}, {}, {}", actual[0], actual[1], actual[2], actual[3]);
  return glm::distance(actual, Vec4(left, bottom, right, top)) < 0.1f;
}

}  // namespace ember
