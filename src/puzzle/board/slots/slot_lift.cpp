/*
 * Moves a cell's pictures to the overlay layer and puts them back from saved records. `Raise`
 * records layer and order before changing them and hands out new orders from a running counter.
 * While the cell is lifted, `Take` continues that counter for content that arrives, and `Lower`
 * puts back the content that leaves and drops its records; both do nothing otherwise. `Restore`
 * works through the records that remain and ends the lift.
 */
#include "puzzle/board/slots/slot_lift.h"

#include <algorithm>

#include "engine/graphics/drawable.h"
#include "engine/widgets/canvas.h"
#include "puzzle/features/blockers/crypt_cover.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/ui/colors/color_choosers.h"

namespace ember {
namespace {

// Besides being the target, this layer is the mark by which `Take` recognises what is already
// lifted.
constexpr std::string_view kOverlayLayer = "UI";
/// Lifted pictures keep their order above this, spread by a counter that steps 0, 4, 5, 6, ...
constexpr int kLiftedOrderBase = 256;
constexpr int kFirstLiftStep = 4;
/// A crypt's canvas goes above everything else that a cell lifts.
constexpr int kCryptCanvasLift = 461;
constexpr float kScoreScale = 1;

/// Pictures from the layers that were above the chips stay above them when lifted.
int ExtraLiftFor(const std::string& layer) {
  // For example, a picture of order 2 from this layer, met when the counter is 5, is lifted to 2 +
  // 5 + 256 + 100 = 363.
  if (layer == "SlotFront") return 100;
  if (layer == "Curtains") return 200;
  if (layer == "SlotUpper") return 300;
  return 0;
}

}  // namespace

void SlotLift::Raise(Node& cell, const ACover* cover) {
  // A second lift would record the lifted layers as the ones to go back to.
  if (_isLifted) return;
  _isLifted = true;
  _counter = 0;
  // Each step numbers from the counter the steps before it leave. Three drawables of order 0, with
  // no extra lift or override, get 256, 260 and 261 and leave the counter at 6; a crypt's canvas
  // then gets 467, and the next group 262.
  LiftDrawables(cell, false);
  LiftCryptCanvas(cover);
  LiftFireflyGroups(cell, false);
  LiftSortingGroups(cell, false);
}

void SlotLift::Take(Node& content) {
  if (!_isLifted) return;
  // Its pictures come after the cell's, as if it had been there when the cell was lifted.
  LiftDrawables(content, true);
  LiftFireflyGroups(content, true);
  LiftSortingGroups(content, true);
}

void SlotLift::Lower(Node& content) {
  if (!_isLifted) return;
  // A firefly refers to its group by a field, so the group is matched by pointer as well and is
  // found even if its node is not inside the content.
  const std::vector<FireflyChip*> fireflies = content.GetAllInChildren<FireflyChip>(Among::All);
  const auto isFireflyGroup = [&](const SortingGroup& group) {
    return std::ranges::any_of(fireflies, [&](const FireflyChip* firefly) { return firefly->group.Get() == &group; });
  };
  // The predicate runs once per record, so putting back inside it is done once. Dropping the
  // record keeps a later `Restore` from overwriting what the content's layer has become since.
  std::erase_if(upperRenderers, [&](const UpperSlots& saved) {
    const Drawable* renderer = saved.renderer.Get();
    if (!renderer || !renderer->GetNode().IsInside(content)) return false;
    PutBack(saved);
    return true;
  });
  std::erase_if(upperSortingGroups, [&](const UpperSortingGroupSlots& saved) {
    const SortingGroup* group = saved.sortGroup.Get();
    if (!group || !(group->GetNode().IsInside(content) || isFireflyGroup(*group))) return false;
    PutBack(saved);
    return true;
  });
}

void SlotLift::LiftDrawables(Node& root, bool passesLifted) {
  const SortingLayer overlay(kOverlayLayer);
  for (Drawable* drawable : root.GetAllInChildren<Drawable>(Among::All)) {
    if (!drawable || dynamic_cast<Canvas*>(drawable) || (passesLifted && drawable->sortingLayer == overlay)) continue;
    // The record and the extra lift below both need the old layer name, so they come before the
    // layer is overwritten.
    upperRenderers.push_back({nullptr, drawable, drawable->sortingLayer.Name(), drawable->sortingOrder});
    int order = drawable->sortingOrder + _counter + kLiftedOrderBase + ExtraLiftFor(drawable->sortingLayer.Name());
    if (const auto* modifier = drawable->GetNode().Get<OverrideLayerModiefer>()) {
      // The new record is already in the list, so a size of 2 ensures that the first one is
      // another picture. Its order is read as lifted: if that is 256, this one gets 257 plus its
      // own index, whatever its old order was.
      if (const Drawable* lowest = upperRenderers.front().renderer.Get();
          lowest && modifier->NextAfterLower && upperRenderers.size() >= 2) {
        order = lowest->sortingOrder + 1;
      }
      order += modifier->OverrideOrderIndex;
    }
    drawable->sortingLayer = overlay;
    drawable->sortingOrder = order;
    _counter = _counter == 0 ? kFirstLiftStep : _counter + 1;
  }
}

void SlotLift::LiftSortingGroups(Node& root, bool passesLifted) {
  const SortingLayer overlay(kOverlayLayer);
  // Groups are numbered by their place in the hierarchy walk, not by their old order, and the
  // counter itself does not advance here.
  const int first = _counter + kLiftedOrderBase;
  int index = 0;
  for (SortingGroup* group : root.GetAllInChildren<SortingGroup>(Among::All)) {
    if (passesLifted && group->sortingLayer == overlay) continue;
    upperSortingGroups.push_back({group, group->sortingLayer.Name(), group->sortingOrder});
    int order = first + index++;
    if (const auto* modifier = group->GetNode().Get<OverrideLayerModiefer>()) {
      if (const SortingGroup* lowest = upperSortingGroups.front().sortGroup.Get();
          lowest && modifier->NextAfterLower && upperSortingGroups.size() > 1) {
        order = lowest->sortingOrder + 1;
      }
      order += modifier->OverrideOrderIndex;
    }
    group->sortingLayer = overlay;
    group->sortingOrder = order;
  }
}

void SlotLift::LiftCryptCanvas(const ACover* cover) {
  // A crypt's counter and dynamite are a canvas of their own, which the lift of the drawables passes by.
  const CryptCover* crypt = dynamic_cast<const CryptCover*>(cover);
  // A null cover ends here too, since `dynamic_cast` of null gives null.
  if (!crypt) return;
  const std::vector<Canvas*> canvases = crypt->GetNode().GetAllInChildren<Canvas>(Among::All);
  // A canvas already on the overlay is not recorded, so `Restore` leaves it as it is.
  if (canvases.empty() || canvases.front()->sortingLayer.Name() == kOverlayLayer) return;
  Canvas* canvas = canvases.front();
  upperRenderers.push_back({canvas, nullptr, canvas->sortingLayer.Name(), canvas->sortingOrder});
  canvas->sortingLayer = SortingLayer(kOverlayLayer);
  canvas->sortingOrder = _counter + kCryptCanvasLift;
}

void SlotLift::LiftFireflyGroups(Node& root, bool passesLifted) {
  const SortingLayer overlay(kOverlayLayer);
  std::vector<int> orders;
  for (const FireflyChip* firefly : root.GetAllInChildren<FireflyChip>(Among::All)) {
    SortingGroup* group = firefly->group.Get();
    if (!group || (passesLifted && group->sortingLayer == overlay)) continue;
    upperSortingGroups.push_back({group, group->sortingLayer.Name(), group->sortingOrder});
    int order = _counter + kLiftedOrderBase;
    orders.push_back(order);
    if (const auto* modifier = group->GetNode().Get<OverrideLayerModiefer>()) {
      // `orders` holds this call's values before any override. Starting from a counter of 6, the
      // first firefly has 262, and a third one with this flag gets 263 instead of 264, plus its
      // index.
      if (modifier->NextAfterLower && orders.size() >= 2) order = orders.front() + 1;
      order += modifier->OverrideOrderIndex;
    }
    group->sortingLayer = overlay;
    group->sortingOrder = order;
    ++_counter;
  }
}

void SlotLift::Restore() {
  for (const UpperSlots& saved : upperRenderers) PutBack(saved);
  upperRenderers.clear();
  for (const UpperSortingGroupSlots& saved : upperSortingGroups) PutBack(saved);
  upperSortingGroups.clear();
  // Once the flag is cleared, the next `Raise` records afresh and starts the counter from 0.
  _isLifted = false;
}

void SlotLift::PutBack(const UpperSlots& saved) {
  // A record is made with either a canvas or a renderer, the other being null. An object destroyed
  // during the lift also reads as null and is passed over.
  if (Drawable* canvas = saved.canvas.Get()) {
    canvas->sortingLayer = SortingLayer(saved.layerName);
    canvas->sortingOrder = saved.layerOrder;
  }
  if (Drawable* renderer = saved.renderer.Get()) {
    renderer->sortingLayer = SortingLayer(saved.layerName);
    renderer->sortingOrder = saved.layerOrder;
  }
}

void SlotLift::PutBack(const UpperSortingGroupSlots& saved) {
  if (SortingGroup* group = saved.sortGroup.Get()) {
    group->sortingLayer = SortingLayer(saved.layerName);
    group->sortingOrder = saved.layerOrder;
  }
}

}  // namespace ember
