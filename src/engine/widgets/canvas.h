/// The root of a tree of widgets, which it draws as one thing in its sorting layer and order.
///
/// On the screen a canvas sizes and places its own node: `referenceSize` always fits, and the canvas grows in the other
/// direction. A canvas inside another leaves its node alone and is just a part of the outer one, unless it overrides
/// the sorting: then it has its own place in the order and escapes the clips above it, though not the groups.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/drawable.h"

namespace ember {

enum class CanvasMode {
  /// Above all cameras. Its world is the screen's pixels.
  Overlay,
  /// Fills the view of a camera and is sorted among the sprites. An overlay while there is no camera.
  Camera,
  /// Stands in the world like a sprite.
  World,
};

class Canvas final : public Drawable {
 public:
  Canvas();
  ~Canvas() override;

  /// The running canvases, in the order in which they were enabled.
  static const std::vector<Canvas*>& All();
  /// The outermost canvas at or above a node, or null.
  static Canvas* RootOf(const Node& node);

  /// These four count only for an outermost canvas.
  CanvasMode mode = CanvasMode::Overlay;
  /// Without one, the main camera.
  Ref<OrthoCamera> camera;
  /// How far in front of the camera it stands.
  float planeDistance = 10;
  Vec2 referenceSize{1920, 1080};

  bool overridesSorting = false;
  /// False lets fingers through to whatever is behind.
  bool takesPointer = true;

  Canvas& Root() const { return *Nesting().root; }
  /// Whether it has a place of its own in the order of drawing.
  bool SortsItself() const { return overridesSorting || &Root() == this; }

  /// Between the display's pixels and the world in which this canvas's nodes stand.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;

  /// Follows the window and the camera. Happens by itself on enabling and in each layout phase.
  void FitToScreen();
  /// The layout phase's part: fits every running canvas that places its own node.
  static void FitAllToScreen();

  void Draw(Painter& painter) const override;
  /// Over the cameras, the screen: nothing of it shows beyond.
  std::optional<Rect> WorldBounds() const override;
  std::optional<Stage> OwnStage() const override;
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  /// Null for an overlay.
  const OrthoCamera* Viewer() const;
  float ScreenScale() const;

  /// Where it stands among the canvases above it. Found again only once a node has moved or a canvas has come or
  /// gone, so that a tick in which the tree keeps its shape walks up no parents.
  struct Place {
    std::uint64_t lineageVersion = 0;
    std::uint64_t canvasesVersion = 0;
    Canvas* root = nullptr;
    /// Whether a canvas above it, enabled or not, places its node instead.
    bool isInsideAnother = false;
  };
  const Place& Nesting() const;

  /// Saves searching for the main camera in every tick.
  mutable Ref<OrthoCamera> _mainCamera;
  mutable Place _place;
};

/// Remembers the outermost canvas at or above one node, for a caller that asks about the same node in every tick.
/// Found again once any node has moved or a canvas has come or gone, as a canvas's own place among the others is.
class CanvasRootMemo final {
 public:
  Canvas* RootOf(const Node& node);

 private:
  const Node* _node = nullptr;
  std::uint64_t _lineageVersion = 0;
  std::uint64_t _canvasesVersion = 0;
  Canvas* _root = nullptr;
};

/// A point of the screen in the space of a node of any canvas.
Vec2 ScreenToLocal(const Node& node, Vec2 screen);
/// The upright box on the screen around the rectangle of a node of any canvas.
Rect ScreenRectOf(const Node& node);

}  // namespace ember
