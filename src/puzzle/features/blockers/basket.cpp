/*
 * Keeps pooled items in step with the life of a pooled basket. `Initialize` fills the places and
 * creates the two behaviours that turn events beside the basket into hits; `Setup` finds the goal;
 * each `Hit` then releases an item through `FlyToTarget` until none is left. `OnKill` undoes all
 * of it, so that the next life starts empty. An item belongs to the basket while it is in `items`,
 * and leaves that list before it flies.
 */
#include "puzzle/features/blockers/basket.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/goals/basket_goal.h"

namespace ember {
namespace {

constexpr std::string_view kHit = "Hit";
constexpr std::string_view kTrail = "Trail";
/// A flying item passes over the display, on its way to the counter there.
constexpr std::string_view kFlyingLayer = "UI";
constexpr int kFlyingOrder = 125;

/// Gives the item's pictures the layers and orders of its template's, or those of a flight.
void SortItem(Node& item, const Node& itemTemplate, bool flying) {
  const std::vector<SpriteRenderer*> pictures = item.GetAllInChildren<SpriteRenderer>(Among::All);
  const std::vector<SpriteRenderer*> authored = itemTemplate.GetAllInChildren<SpriteRenderer>(Among::All);
  // Pictures are paired by index, which needs the item to have its template's structure; the
  // shorter list sets the end.
  for (std::size_t i = 0; i < pictures.size() && i < authored.size(); ++i) {
    pictures[i]->sortingLayer = flying ? SortingLayer(kFlyingLayer) : authored[i]->sortingLayer;
    pictures[i]->sortingOrder = flying ? kFlyingOrder : authored[i]->sortingOrder;
  }
}

}  // namespace

void Basket::Initialize() {
  ABlock::Initialize();
  // Every matched chip that touches it hits it, not only the first of a move.
  _nearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearMatchBeh->CheckMatchDate(false);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
  FillWithItems();
}

void Basket::FillWithItems() {
  // Clears what an earlier filling left, so that a second call does not double the items.
  DropItems();
  if (!item || !RunTimeData || !RunTimeData->Content) return;
  for (const Ref<Node>& place : places) {
    Node* at = place.Get();
    auto* made = at ? Content().Emit<ALiveContent>(&item.Root()) : nullptr;
    // A missing place or an item that cannot be made is skipped, and the basket then holds fewer.
    if (!made) continue;
    Node& node = made->GetNode();
    node.SetParent(at, Keep::LocalPlace);
    // A pooled item may come back from a flight, so its place, scale, trail and layers are all set
    // again.
    node.SetLocalPosition({0, 0, 0});
    node.SetLocalScale(1);
    if (Node* trail = node.Find(kTrail)) trail->SetActive(false);
    SortItem(node, item.Root(), false);
    node.SetActive(true);
    items.emplace_back(*made);
  }
}

void Basket::DropItems() {
  for (const Ref<ALiveContent>& held : items) {
    // An item that is already back in the pool must not be killed a second time.
    if (ALiveContent* live = held.Get(); live && !live->FreeInPool) live->Kill();
  }
  items.clear();
}

void Basket::Setup(Slot& slot, Vec2i size) {
  ABlock::Setup(slot, size);
  _basketPositions = GetPositions();
  // A basket from the pool must not keep the goal of an earlier level. The first basket goal of
  // the session is taken.
  _goal = nullptr;
  if (const SessionInfo* session = Current()) {
    for (const Ref<ALevelGoal>& goal : session->Goals()) {
      if (auto* basketGoal = dynamic_cast<BasketGoal*>(goal.Get())) {
        _goal = basketGoal;
        break;
      }
    }
  }
}

int Basket::GetCount() const {
  // Counts living references, because items that died by themselves stay in the list until the
  // next hit.
  return static_cast<int>(std::ranges::count_if(items, [](const Ref<ALiveContent>& held) { return bool(held); }));
}

int Basket::Hit(HitReason reason, bool ignoreLayers) {
  if (IsDestroying()) return 0;
  // A hit by a reaction counts even while the basket is not active; other hits do not.
  if (reason != HitReason::Reaction && !IsActiveContent()) return 0;
  std::erase_if(items, [](const Ref<ALiveContent>& held) { return !held; });
  // With four items, hits one to four release one each and answer 1, and the fifth gets here to be
  // handled as a block's hit.
  if (items.empty()) return ABlock::Hit(reason, ignoreLayers);
  FlyToTarget();
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kHit);
  if (ContentSound* sound = Sound.Get()) sound->Play(kHit);
  return 1;
}

void Basket::FlyToTarget() {
  std::erase_if(items, [](const Ref<ALiveContent>& held) { return !held; });
  if (items.empty()) return;
  ALiveContent& first = *items.front();
  // Taken out before it flies or dies, so that `DropItems` cannot kill an item that is on its way
  // to the goal.
  items.erase(items.begin());
  Node& node = first.GetNode();
  node.SetActive(true);
  if (Node* trail = node.Find(kTrail)) trail->SetActive(true);
  if (item) SortItem(node, item.Root(), true);
  if (_goal) {
    // From here the item is in the hands of the listeners; the basket keeps no reference to it.
    Project::ItemFlyToTarget->Raise(first);
  } else {
    first.Kill();
  }
}

Routine Basket::Destroying() { co_await PlayDestroyingClip(); }

void Basket::OnKill() {
  ABlock::OnKill();
  // The behaviours are told of the end before they are released; `Initialize` makes new ones for
  // the next life.
  if (_nearMatchBeh) _nearMatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  _nearMatchBeh.reset();
  _nearRiddleBeh.reset();
  DropItems();
  _goal = nullptr;
  _basketPositions.clear();
}

void Basket::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("item", item);
  fields("places", places);
}

}  // namespace ember
