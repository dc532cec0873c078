/*
 * Dresses a pooled flight in the look of the item it stands for. `EmitOnBoard` takes the effect
 * from the pool and places it, then the caller gives it either one sprite, through `SetItem` or
 * `SetIcon`, or a copy of all the item's pictures through `SetCopy`. `OnKill` takes both looks off
 * again, so that the next flight does not inherit them.
 */
#include "puzzle/ui/effects/collection_effect.h"

#include <algorithm>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/ui/colors/set_sprite_color.h"

namespace ember {
namespace {

constexpr std::string_view kIcon = "Icon";
constexpr std::string_view kPicture = "Picture";

std::optional<Vec2> SizeOf(const SpriteRef& sprite) {
  // A missing sprite or a side of zero has no usable size, which keeps the division in `SetIcon`
  // from meeting a zero.
  if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return std::nullopt;
  return sprite->size;
}

}  // namespace

CollectionEffect* CollectionEffect::EmitOnBoard(const Match3Root& owner, const TemplateRef<>& effect, Vec3 from) {
  if (!effect) return nullptr;
  auto* flight = owner.Content().Emit<CollectionEffect>(&effect.Root());
  if (!flight) return nullptr;
  Node& node = flight->GetNode();
  if (Node* folder = owner.FieldAssistant().SceneFolder.Get()) node.SetParent(folder, Keep::LocalPlace);
  Utils::Reset(node);
  // The world position comes last, because the new parent and the reset both affect where the node
  // stands.
  node.SetPosition(from);
  return flight;
}

void CollectionEffect::Describe(Fields& fields) {
  NodeEffect::Describe(fields);
  fields("Icon", Icon);
}

void CollectionEffect::SetItem(const ASlotContent* item, ItemColor color) {
  if (!item) return;
  const Node& root = item->GetNode();
  // A content whose look is made of several pieces keeps what flies for it, hidden, as its icon; a chip flies its
  // picture.
  const Node* icon = root.Find(kIcon);
  if (!icon) icon = root.Find(kPicture);
  if (!icon) return;
  SpriteRef sprite;
  const SetSpriteColor* colorer = icon->Get<SetSpriteColor>();
  // For a real colour the switcher's list decides; otherwise the icon's current sprite is taken.
  if (ItemColorUtils::IsPhysicalColor(color) && colorer) {
    sprite = colorer->GetSprite(color);
  } else if (const SpriteRenderer* renderer = icon->Get<SpriteRenderer>()) {
    sprite = renderer->sprite;
  }
  SetIcon(sprite);
}

void CollectionEffect::SetIcon(const SpriteRef& sprite) {
  if (!Icon) return;
  Node& icon = Icon->GetNode();
  icon.SetActive(true);
  // Stored once, before the first rescale, so that `OnKill` restores the authored scale and not an
  // adjusted one.
  if (!_iconScale) _iconScale = icon.LocalScale();
  const std::optional<Vec2> before = SizeOf(Icon->sprite);
  const std::optional<Vec2> after = SizeOf(sprite);
  Icon->sprite = sprite;
  // Fits the new sprite into the old one's box without distorting it: going from 100 by 100 to 200
  // by 50 takes the smaller of 0.5 and 2, and it shows as 100 by 25. If either size is unknown,
  // the scale stays.
  if (before && after) icon.SetLocalScale(icon.LocalScale() * std::min(before->x / after->x, before->y / after->y));
}

// Only the pictures are copied: a whole content would wake as a second one on the board.
void CollectionEffect::SetCopy(const ALiveContent& item) {
  if (!Icon) return;
  Node& icon = Icon->GetNode();
  // The icon gives way to the copy but still supplies its place, parent and sorting.
  icon.SetActive(false);
  if (_itemCopy) _itemCopy->Destroy();
  Node& copy = Node::Create("Copy", icon.Parent());
  copy.SetLocalPosition(icon.LocalPosition());
  const Node& root = item.GetNode();
  for (const SpriteRenderer* source : root.GetAllInChildren<SpriteRenderer>(Among::All)) {
    Node& piece = Node::Create(source->GetNode().name, &copy);
    const Node& from = source->GetNode();
    // The copy is flat, so each piece is measured against the item's root instead of its own
    // parent. A piece of world scale 0.5 under a root of 0.5 gets scale 1.
    piece.SetLocalPosition(root.ToLocal(from.Position()));
    piece.SetLocalScale(from.WorldScale() / root.WorldScale());
    piece.SetLocalAngle(from.LocalAngle());
    SpriteRenderer& picture = piece.Add<SpriteRenderer>();
    picture.sprite = source->sprite;
    picture.color = source->color;
    picture.fit = source->fit;
    picture.size = source->size;
    picture.sortingLayer = Icon->sortingLayer;
    picture.sortingOrder = Icon->sortingOrder;
  }
  _itemCopy = &copy;
}

void CollectionEffect::OnKill() {
  NodeEffect::OnKill();
  if (Icon) {
    Icon->sprite = {};
    // `SetCopy` may have hidden the icon, and the effect goes back to the pool with it showing.
    Icon->GetNode().SetActive(true);
    if (_iconScale) Icon->GetNode().SetLocalScale(*_iconScale);
  }
  if (_itemCopy) _itemCopy->Destroy();
  _itemCopy = nullptr;
  _color = ItemColor::Unknown;
}

}  // namespace ember
