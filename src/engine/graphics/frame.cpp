#include "engine/graphics/frame.h"

#include <cmath>
#include <exception>
#include <optional>
#include <span>

#include <malloc.h>

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "engine/graphics/atlas.h"
#include "engine/graphics/batcher.h"
#include "engine/graphics/draw_queue.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr Rgba kBlack{0, 0, 0, 1};

/// Paints drawables one after another, keeping a mask open for as long as they share it.
class MaskedPainter final {
 public:
  explicit MaskedPainter(Painter& painter) : _painter(painter) {}

  void Paint(const Drawable& drawable, std::vector<const SpriteMask*> masks) {
    const bool isInside = drawable.masking == Masking::VisibleInsideMask;
    if (isInside && masks.empty()) return;
    const bool isPainted = Guard("drawing", [&] {
      Use(std::move(masks), isInside ? MaskSide::Inside : MaskSide::Outside);
      _painter.SetTransform(drawable.GetNode().WorldMatrix());
      drawable.Draw(_painter);
    });
    if (!isPainted) Close();
  }

  void Close() {
    _painter.PopAll();
    _masks.clear();
  }

 private:
  void Use(std::vector<const SpriteMask*> masks, MaskSide side) {
    if (masks == _masks && side == _side) return;
    Close();
    _masks = std::move(masks);
    _side = side;
    if (_masks.empty()) return;
    const auto paintShapes = [this] {
      for (const SpriteMask* mask : _masks) mask->PaintShape(_painter);
    };
    _painter.PushMask(paintShapes, side);
  }

  Painter& _painter;
  std::vector<const SpriteMask*> _masks;
  MaskSide _side = MaskSide::Outside;
};

/// Whether `camera` shows the item; no camera stands for the overlay.
bool Shows(const DrawQueue& queue, const OrthoCamera* camera, const DrawQueue::Item& item) {
  if (!camera || item.stage.isOverlay) return !camera && item.stage.isOverlay;
  return item.stage.camera ? item.stage.camera == camera : queue.Sees(*camera, item);
}

/// The colour as a picture of a byte a channel holds it, so that what is worked out from it is what the layer holds.
Rgba AsStored(const Rgba& color) {
  const auto stored = [](float share) { return std::round(Clamp01(share) * 255) / 255; };
  return {stored(color.r), stored(color.g), stored(color.b), stored(color.a)};
}

const LightPass* LightOf(const OrthoCamera& camera) {
  const auto* light = camera.GetNode().Get<LightPass>();
  const bool isOn = light && light->IsRunning() && light->strength > 0 && light->source && light->source->IsRunning();
  return isOn ? light : nullptr;
}

/// Lives for the run, so that each picture reuses the memory of the last.
class FrameBuilder final {
 public:
  const DrawList& Build(Renderer& renderer) {
    _queue.Gather();
    Scene& scene = Scenes().Active();
    const bool isNewScene = _lastScene.Get() != &scene;
    // The first picture of a run has nothing before it to give way.
    if (isNewScene && _hasPainted) {
      Service<SpriteCatalog>().NoteSceneChanged();
      // What the scene before freed lies all over the heap, which of itself gives back only what is free at its end:
      // the whole pages among it go back now, in a picture that a loading screen mostly hides, before the new
      // scene's pages take their memory.
      ::malloc_trim(0);
    }
    _lastScene = &scene;
    _hasPainted = true;
    Service<SpriteCatalog>().StartPicture(renderer);
    _batcher.Begin(CurrentPlatform().GetDisplay().Size());

    std::vector<OrthoCamera*> cameras = OrthoCamera::All();
    std::erase_if(_lastViews,
                  [&](const CameraView& last) { return std::ranges::find(cameras, last.camera) == cameras.end(); });
    std::erase_if(cameras, [](const OrthoCamera* camera) { return camera->isOffscreen; });
    // A camera that clears would wipe out all that those before it drew.
    const auto lastClearing = std::ranges::find_if(cameras.rbegin(), cameras.rend(), &OrthoCamera::clears);
    const bool isCleared = lastClearing != cameras.rend();
    if (isCleared) cameras.erase(cameras.begin(), lastClearing.base() - 1);

    _batcher.BeginPass(PassTarget::Screen, isCleared ? cameras.front()->background.WithAlpha(1) : kBlack);
    const std::optional<std::size_t> cover = ScreenCover(renderer, isNewScene);
    if (cover) {
      // Nothing that the cameras show is seen: none of it is painted, and so none of its pages is asked for. A camera
      // that is painted again starts from the view that it has then, as though new.
      cameras.clear();
      _lastViews.clear();
    }
    for (OrthoCamera* camera : cameras) {
      PaintView(renderer, camera);
      if (const LightPass* light = LightOf(*camera)) PaintLight(renderer, *light);
    }
    PaintView(renderer, nullptr, cover.value_or(0));
    ForeseeGrowths(renderer, cameras);
    Service<SpriteCatalog>().FinishPainting(renderer);
    // Read last: painting may have changed a texture that the kept picture was drawn from.
    return _batcher.Finish(renderer.KeptPictureStamp());
  }

  void ForgetKept() { _batcher.ForgetKept(); }

  void ForeseeGrowth(Drawable& drawable, float growth) {
    const std::int64_t tick = GameTime::Frame();
    ForgetGrowthsAskedBefore(tick);
    const Mat4 grown = glm::scale(drawable.GetNode().WorldMatrix(), Vec3(growth, growth, 1));
    _growths.push_back({drawable, grown, tick});
  }

 private:
  /// The place in the queue of the overlay's drawable that fills the whole screen with an opaque rectangle, as a screen
  /// that covers all while a scene is loaded does: nothing before it shows. The one that covered the last picture is
  /// painted apart to see whether it still does, and so, in the first picture of another scene, are the last few of
  /// the overlay whose bounds take in the whole screen, since nothing is known of them yet. Others are found as they
  /// are painted, and count from the next picture on.
  std::optional<std::size_t> ScreenCover(Renderer& renderer, bool isNewScene) {
    constexpr int kMostLookedAt = 4;
    const Rect screen = _batcher.Screen();
    const std::vector<DrawQueue::Item>& items = _queue.Items();
    const Drawable* last = _cover ? _cover.Get() : nullptr;
    // Most pictures have nothing to look at: the town's queue is long.
    if (!last && !isNewScene) return std::nullopt;
    int looked = 0;
    for (std::size_t index = items.size(); index-- > 0;) {
      const DrawQueue::Item& item = items[index];
      if (!item.stage.isOverlay) continue;
      const bool mayCover = item.bounds && item.bounds->Contains(screen);
      const bool isLookedAt = item.drawable == last || (isNewScene && mayCover && looked++ < kMostLookedAt);
      // A mask could leave a part of it out.
      if (isLookedAt && _queue.MasksOf(item).empty() && HidesTheScreen(renderer, *item.drawable)) return index;
    }
    return std::nullopt;
  }

  bool HidesTheScreen(Renderer& renderer, const Drawable& drawable) {
    _probe.Begin(CurrentPlatform().GetDisplay().Size());
    _probe.BeginPass(PassTarget::Screen, std::nullopt);
    Painter painter(_probe, renderer, Mat4(1));
    try {
      painter.SetTransform(drawable.GetNode().WorldMatrix());
      drawable.Draw(painter);
    } catch (const std::exception&) {
      // Nothing is found under it, so it is painted again in its place, where the error is reported.
      painter.PopAll();
      return false;
    }
    return _probe.HidesTheScreen();
  }

  /// Of the overlay, only the drawables from `firstItem` on in the queue.
  void PaintView(Renderer& renderer, OrthoCamera* camera, std::size_t firstItem = 0) {
    const Rect view = camera ? camera->View() : _batcher.Screen();
    Painter painter(_batcher, renderer, camera ? camera->ViewMatrix() : Mat4(1));
    MaskedPainter masked(painter);
    _shown.clear();
    if (!camera) _cover = nullptr;
    for (const DrawQueue::Item& item : std::span(_queue.Items()).subspan(firstItem)) {
      if (!Shows(_queue, camera, item)) continue;
      const std::optional<Rect>& bounds = item.bounds;
      _shown.push_back({item.drawable, bounds});
      if (bounds && !bounds->Overlaps(view)) continue;
      const std::size_t firstPolygon = _batcher.PolygonCount();
      std::vector<const SpriteMask*> masks = _queue.MasksOf(item);
      const bool isMasked = !masks.empty();
      masked.Paint(*item.drawable, std::move(masks));
      if (!camera && !isMasked && _batcher.HidesTheScreen(firstPolygon)) _cover = item.drawable;
    }
    masked.Close();
    _batcher.EndView();
    if (camera) ForeseeAhead(renderer, *camera, view);
  }

  /// A camera that moves is likely to go on as it has for a few pictures more, and one about to fly somewhere will
  /// show what lies between: the pages of the sprites that it is about to show are brought in ahead, a band of rows
  /// in each picture, rather than all in the picture that first shows them.
  void ForeseeAhead(Renderer& renderer, OrthoCamera& camera, const Rect& view) {
    auto last = std::ranges::find(_lastViews, &camera, &CameraView::camera);
    if (last == _lastViews.end()) last = _lastViews.insert(last, {&camera, view});
    const Rect before = std::exchange(last->view, view);
    std::optional<Rect> area = AreaAhead(before, view);
    if (const std::optional<Vec2> destination = std::exchange(camera.destinationAhead, std::nullopt)) {
      // The flight's first step is its longest, and comes before a move can be seen.
      const Rect there = Rect::Around(*destination, view.Size());
      const Rect known = area.value_or(view);
      area = Rect{glm::min(known.min, there.min), glm::max(known.max, there.max)};
    }
    if (area) ForeseeWithin(renderer, camera, view, *area);
  }

  static std::optional<Rect> AreaAhead(const Rect& before, const Rect& view) {
    const Vec2 moved = view.min - before.min;
    if (moved == Vec2(0) || view.Size() != before.Size()) return std::nullopt;
    const Vec2 ahead = moved * kPicturesForeseen;
    return Rect{view.min + glm::min(ahead, Vec2(0)), view.max + glm::max(ahead, Vec2(0))};
  }

  /// Brings in the pages of what would show within `area` of the world, beyond the camera's `view`: of what the camera
  /// was just found to show, in `_shown`.
  void ForeseeWithin(Renderer& renderer, const OrthoCamera& camera, const Rect& view, const Rect& area) {
    const Mat4 toScreen = camera.ViewMatrix();
    Painter painter(_batcher, renderer, toScreen);
    painter.ForeseeWithin(TransformedBounds(toScreen, area));
    for (const auto& [drawable, bounds] : _shown) {
      if (!bounds || bounds->Overlaps(view) || !bounds->Overlaps(area)) continue;
      Guard("foreseeing a drawing", [&] {
        painter.SetTransform(drawable->GetNode().WorldMatrix());
        drawable->Draw(painter);
      });
      painter.PopAll();
    }
  }

  void ForgetGrowthsAskedBefore(std::int64_t tick) {
    std::erase_if(_growths,
                  [tick](const Growth& growth) { return tick - growth.askedIn > SpriteCatalog::kTicksForeseenFor; });
  }

  void ForeseeGrowths(Renderer& renderer, const std::vector<OrthoCamera*>& cameras) {
    if (_growths.empty()) return;
    ForgetGrowthsAskedBefore(GameTime::Frame());
    for (const DrawQueue::Item& item : _queue.Items()) {
      const auto growth = std::ranges::find(
          _growths, item.drawable, [](const Growth& asked) { return asked.drawable ? asked.drawable.Get() : nullptr; });
      if (growth == _growths.end()) continue;
      for (OrthoCamera* camera : cameras) {
        if (Shows(_queue, camera, item)) ForeseeGrown(renderer, camera->ViewMatrix(), *item.drawable, growth->drawnAs);
      }
      if (Shows(_queue, nullptr, item)) ForeseeGrown(renderer, Mat4(1), *item.drawable, growth->drawnAs);
    }
    _growths.clear();
  }

  void ForeseeGrown(Renderer& renderer, const Mat4& toScreen, const Drawable& drawable, const Mat4& drawnAs) {
    Painter painter(_batcher, renderer, toScreen);
    painter.ForeseeWithin(_batcher.Screen(), Foresight::AboutToShow);
    Guard("foreseeing a drawing", [&] {
      painter.SetTransform(drawnAs);
      drawable.Draw(painter);
    });
    painter.PopAll();
  }

  void PaintLight(Renderer& renderer, const LightPass& light) {
    const Rgba background = AsStored(light.source->background);
    _batcher.BeginPass(PassTarget::Layer, background);
    PaintView(renderer, light.source.Get());
    _batcher.CutByDrawn(_lit, _unlit);
    _batcher.BeginPass(PassTarget::Screen, std::nullopt);
    Painter(_batcher, renderer, Mat4(1)).ApplyLight(light.darkness, light.strength, background, _lit, _unlit);
  }

  /// How far ahead of a moving camera pages are brought in: as far as it moves in so many pictures.
  static constexpr float kPicturesForeseen = 12;

  struct CameraView {
    const OrthoCamera* camera = nullptr;
    Rect view;
  };

  /// A drawable that a camera shows, with its bounds in the world.
  struct Shown {
    const Drawable* drawable = nullptr;
    std::optional<Rect> bounds;
  };

  DrawQueue _queue;
  Batcher _batcher;
  /// Where a drawable that may cover the screen is painted apart, to see whether it does.
  Batcher _probe;
  /// The last of the overlay's drawables that hid the whole screen in the last picture.
  Ref<const Drawable> _cover;
  /// What the camera that was last painted shows, in the order of drawing: painting changes none of their bounds.
  std::vector<Shown> _shown;
  /// What each camera saw in the last picture that it drew, to tell how it moves.
  std::vector<CameraView> _lastViews;
  /// The active scene of the last picture.
  Ref<Scene> _lastScene;
  bool _hasPainted = false;
  struct Growth {
    Ref<Drawable> drawable;
    /// Its world matrix when it was asked for, grown.
    Mat4 drawnAs;
    std::int64_t askedIn = 0;
  };
  /// In the order asked for.
  std::vector<Growth> _growths;
  /// The parts of the screen where the lights' layer has been drawn on, and the rest.
  std::vector<Rect> _lit;
  std::vector<Rect> _unlit;
};

struct PictureCount {
  std::uint64_t value = 0;
};

}  // namespace

std::uint64_t PicturesDrawn() { return Service<PictureCount>().value; }

void ForeseeGrowth(Drawable& drawable, float growth) { Service<FrameBuilder>().ForeseeGrowth(drawable, growth); }

FrameStats DrawFrame(Renderer& renderer) {
  ++Service<PictureCount>().value;
  FrameBuilder& builder = Service<FrameBuilder>();
  const DrawList& list = builder.Build(renderer);
  try {
    renderer.Render(list);
  } catch (...) {
    builder.ForgetKept();
    throw;
  }
  Service<SpriteCatalog>().EndPicture(renderer);

  FrameStats stats{.triangles = static_cast<int>(list.indices.size() / 3)};
  for (const DrawPass& pass : list.passes) stats.drawCalls += static_cast<int>(pass.calls.size());
  return stats;
}

}  // namespace ember
