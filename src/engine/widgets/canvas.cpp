#include "engine/widgets/canvas.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "engine/graphics/atlas.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/painter.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/widget.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace ember {
namespace {

RunLocal<std::vector<Canvas*>> runningCanvases;
/// Changes whenever a canvas is made or destroyed: a canvas above a node counts whether it runs or not.
std::uint64_t canvasesVersion = 1;
/// Changes whenever a canvas starts or stops running.
std::uint64_t runningVersion = 1;

/// The running canvases that no other canvas holds, in the order of `runningCanvases`. A layout phase fits these alone,
/// and they are found again only once the tree or the running canvases have changed, so that most phases visit
/// neither the nested canvases nor their nodes.
struct OuterCanvases {
  std::vector<Canvas*> canvases;
  std::uint64_t lineageVersion = 0;
  std::uint64_t canvasesVersion = 0;
  std::uint64_t runningVersion = 0;
};

RunLocal<OuterCanvases> outerCanvases;

Vec2 ScreenSize() { return Vec2(glm::max(CurrentPlatform().GetDisplay().Size(), Vec2i(1))); }

const Canvas& CanvasOf(const Node& node) {
  const Canvas* canvas = Canvas::RootOf(node);
  if (!canvas) throw MissingError(fmt::format("{} is on no canvas", node.Path()));
  return *canvas;
}

/// Lets the widgets of `node` and of its ancestors have their say, outermost first.
void InheritLook(const Node* node, UiLook& look) {
  if (!node) return;
  InheritLook(node->Parent(), look);
  for (const Widget* widget : node->GetAll<Widget>()) {
    if (widget->IsRunning()) widget->Restyle(look);
  }
}

class TreePainter final {
 public:
  TreePainter(const Canvas& canvas, Painter& painter) : _canvas(canvas), _painter(painter) {}

  void Paint(const Node& node, UiLook look) {
    const std::size_t first = _widgets.size();
    if (Gather(node)) {
      for (std::size_t i = first; i < _widgets.size(); ++i) _widgets[i]->Restyle(look);
      if (look.alpha > 0) {
        PaintGathered(node, look, first);
      } else {
        ForeseeGathered(node, first);
      }
    }
    _widgets.resize(first);
  }

 private:
  /// Stacks up the node's widgets. False when another canvas has the node to itself.
  bool Gather(const Node& node) {
    for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
      if (const auto* widget = dynamic_cast<const Widget*>(behaviour.get())) {
        if (widget->IsRunning()) _widgets.push_back(widget);
      } else if (const auto* inner = dynamic_cast<const Canvas*>(behaviour.get()); inner && inner != &_canvas) {
        if (inner->overridesSorting || !inner->IsRunning()) return false;
      }
    }
    return true;
  }

  void PaintGathered(const Node& node, const UiLook& look, std::size_t first) {
    const std::size_t end = _widgets.size();
    if (first != end) _painter.SetTransform(look.distortion * node.WorldMatrix());
    for (std::size_t i = first; i < end; ++i) _widgets[i]->Paint(_painter, look);
    for (std::size_t i = first; i < end; ++i) _widgets[i]->BeginChildren(_painter);
    for (int index = 0; index < node.ChildCount(); ++index) {
      if (const Node& child = node.Child(index); child.IsActive()) Paint(child, look);
    }
    for (std::size_t i = end; i > first; --i) _widgets[i - 1]->EndChildren(_painter, look);
  }

  /// Nothing under a wholly clear group shows, but such a group is most often about to fade in: the pages that it
  /// would paint from are brought in ahead.
  void ForeseeGathered(const Node& node, std::size_t first) {
    for (std::size_t i = first; i < _widgets.size(); ++i) {
      const auto* image = dynamic_cast<const UiImage*>(_widgets[i]);
      if (image && image->sprite && image->color.a > 0) {
        Service<SpriteCatalog>().ForeseeAfterThePicture(*image->sprite->page);
      }
    }
    const std::size_t end = _widgets.size();
    for (int index = 0; index < node.ChildCount(); ++index) {
      if (const Node& child = node.Child(index); child.IsActive() && Gather(child)) ForeseeGathered(child, end);
      _widgets.resize(end);
    }
  }

  const Canvas& _canvas;
  Painter& _painter;
  /// Those of the node that is being painted, on top of those of its ancestors.
  std::vector<const Widget*> _widgets;
};

}  // namespace

Canvas::Canvas() { ++canvasesVersion; }

Canvas::~Canvas() { ++canvasesVersion; }

const std::vector<Canvas*>& Canvas::All() { return *runningCanvases; }

Canvas* Canvas::RootOf(const Node& node) {
  Canvas* outermost = nullptr;
  for (const Node* step = &node; step; step = step->Parent()) {
    if (Canvas* canvas = step->Get<Canvas>()) outermost = canvas;
  }
  return outermost;
}

Canvas* CanvasRootMemo::RootOf(const Node& node) {
  if (_node == &node && _lineageVersion == Node::LineageVersion() && _canvasesVersion == canvasesVersion) return _root;
  _node = &node;
  _lineageVersion = Node::LineageVersion();
  _canvasesVersion = canvasesVersion;
  _root = Canvas::RootOf(node);
  return _root;
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
  const OrthoCamera* viewer = Root().Viewer();
  return viewer ? viewer->ScreenToWorld(screen) : screen;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
  const OrthoCamera* viewer = Root().Viewer();
  return viewer ? viewer->WorldToScreen(world) : world;
}

const Canvas::Place& Canvas::Nesting() const {
  if (_place.lineageVersion == Node::LineageVersion() && _place.canvasesVersion == canvasesVersion) return _place;
  // One walk up the parents answers both: the outermost canvas, and whether there is any above the node.
  const Node& node = GetNode();
  _place = {.lineageVersion = Node::LineageVersion(), .canvasesVersion = canvasesVersion, .root = node.Get<Canvas>()};
  for (const Node* step = node.Parent(); step; step = step->Parent()) {
    if (Canvas* canvas = step->Get<Canvas>()) {
      _place.root = canvas;
      _place.isInsideAnother = true;
    }
  }
  return _place;
}

void Canvas::FitToScreen() {
  Node& node = GetNode();
  if (mode == CanvasMode::World || Nesting().isInsideAnother) return;

  const Vec2 screen = ScreenSize();
  const float scale = ScreenScale();
  const OrthoCamera* viewer = Viewer();
  node.SetSize(screen / scale);
  node.SetLocalScale(viewer ? scale / viewer->PixelsPerUnit() : scale);
  const Vec2 origin = screen * node.Pivot();
  node.SetPosition(viewer ? Vec3(viewer->ScreenToWorld(origin), viewer->GetNode().Position().z + planeDistance)
                          : Vec3(origin, 0));
}

void Canvas::FitAllToScreen() {
  OuterCanvases& outer = *outerCanvases;
  if (outer.lineageVersion != Node::LineageVersion() || outer.canvasesVersion != canvasesVersion ||
      outer.runningVersion != runningVersion) {
    outer.canvases.clear();
    for (Canvas* canvas : *runningCanvases) {
      if (!canvas->Nesting().isInsideAnother) outer.canvases.push_back(canvas);
    }
    outer.lineageVersion = Node::LineageVersion();
    outer.canvasesVersion = canvasesVersion;
    outer.runningVersion = runningVersion;
  }
  for (Canvas* canvas : outer.canvases) canvas->FitToScreen();
}

void Canvas::Draw(Painter& painter) const {
  const Canvas& root = Root();
  if (!SortsItself() || !root.IsRunning()) return;
  UiLook look{.restingPixelsPerUnit = root.ScreenScale()};
  InheritLook(GetNode().Parent(), look);
  TreePainter(*this, painter).Paint(GetNode(), look);
}

std::optional<Rect> Canvas::WorldBounds() const {
  const std::optional<Stage> stage = OwnStage();
  if (!stage || !stage->isOverlay) return std::nullopt;
  return Rect{{0, 0}, ScreenSize()};
}

std::optional<Stage> Canvas::OwnStage() const {
  const Canvas& root = Root();
  if (root.mode == CanvasMode::World) return Stage{.camera = root.camera.Get()};
  const OrthoCamera* viewer = root.Viewer();
  return Stage{.isOverlay = !viewer, .camera = viewer};
}

void Canvas::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("mode", mode);
  fields("camera", camera);
  fields("planeDistance", planeDistance);
  fields("referenceSize", referenceSize);
  fields("overridesSorting", overridesSorting);
  fields("takesPointer", takesPointer);
}

void Canvas::OnEnable() {
  runningCanvases->push_back(this);
  ++runningVersion;
  FitToScreen();
}

void Canvas::OnDisable() {
  std::erase(*runningCanvases, this);
  ++runningVersion;
}

const OrthoCamera* Canvas::Viewer() const {
  if (mode == CanvasMode::Overlay) return nullptr;
  if (camera) return camera.Get();
  if (!_mainCamera || !_mainCamera->IsRunning()) _mainCamera = OrthoCamera::Main();
  return _mainCamera.Get();
}

float Canvas::ScreenScale() const {
  const Vec2 ratio = ScreenSize() / referenceSize;
  return std::min(ratio.x, ratio.y);
}

Vec2 ScreenToLocal(const Node& node, Vec2 screen) {
  return Vec2(node.ToLocal({CanvasOf(node).ScreenToWorld(screen), node.Position().z}));
}

Rect ScreenRectOf(const Node& node) {
  const Canvas& canvas = CanvasOf(node);
  const Rect world = TransformedBounds(node.WorldMatrix(), node.LocalRect());
  return {canvas.WorldToScreen(world.min), canvas.WorldToScreen(world.max)};
}

}  // namespace ember
