/*
 * Fills a jar with the chips handed to it until it bursts. A chip counts when CollectItem takes it
 * but shows only when its flight lands in ItemArrived, so the count runs ahead of the picture. The
 * jar stands in the extension's list for its colour from ApplyContentSettings until it needs no
 * more chips or is killed. Since a flight can outlast the jar it was meant for, _life numbers the
 * jar's uses, and a landing with an old number is ignored.
 */
#include "puzzle/features/blockers/jar_of_jam.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "engine/text/world_text.h"
#include "foundation/helpers/collections.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/blockers/jar_of_jam_extension.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/colors/set_sprite_color.h"
#include "puzzle/ui/effects/collection_effect.h"

namespace ember {
namespace {

constexpr std::string_view kFill = "Fill";
constexpr std::string_view kDestroying = "Destroying";

bool IsChipColor(ItemColor color) { return std::ranges::count(ItemColorUtils::PhysicalColors(), color) > 0; }

}  // namespace

void JarOfJam::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  ++_life;
  _isOpened = false;
  HasReceivedItem = false;
  const LevelParameter* color = level_parameters::Find(info.parameters, SlotContent::kColorKey);
  _color = color ? color->ItemColor : ItemColor::Unknown;
  if (!IsChipColor(_color)) {
    // No chip would ever fill it, and the level could not be won: it waits for the level's first colour.
    EngineLog::Warning(fmt::format("The jar at ({}, {}) is given the colour {}, which no chip has", slot.Position.x,
                                   slot.Position.y, static_cast<int>(_color)));
    const SessionInfo* session = Current();
    _color = session && !session->Design().colorsToGenerate.empty() ? session->Design().colorsToGenerate.front()
                                                                    : ItemColor::Red;
  }
  // Filed only now that the colour is settled, since the list is chosen by it.
  JarOfJamExtension::GetJars()[_color].emplace_back(this);
  const LevelParameter* order = level_parameters::Find(info.parameters, kOrderKey);
  Order = order ? order->Int() : 0;
  const LevelParameter* wanted = level_parameters::Find(info.parameters, kCountKey);
  count = wanted ? wanted->Int() : 0;
  if (count < 1) {
    // A jar that wants nothing would never burst: it wants one chip.
    EngineLog::Warning(fmt::format("The jar at ({}, {}) wants {} chips", slot.Position.x, slot.Position.y, count));
    count = 1;
  }
  const auto index = static_cast<std::size_t>(_color);
  // The colour's number is the index; one past the end of _sprites leaves the image as it was.
  if (SpriteRenderer* image = _image.Get(); image && index < _sprites.size()) image->sprite = _sprites[index];
  for (SetSpriteColor* picture : GetNode().GetAllInChildren<SetSpriteColor>(Among::All))
    picture->SetColor(_color, false);
  ShowCount();
}

void JarOfJam::ShowCount() {
  if (WorldText* counter = _counter.Get()) counter->text = std::to_string(std::max(count, 0));
}

void JarOfJam::CollectItem(ASlotContent& item, ItemColor color) {
  // For a count of 2 the first chip leaves 1, the second leaves 0 and takes the jar off its list,
  // and a third would leave -1 and be ignored; ShowCount prints no less than 0.
  --count;
  if (count < 0) return;
  if (count == 0) JarOfJamExtension::RemoveFromList(*this);
  HasReceivedItem = true;
  if (SessionInfo* session = Current()) session->Rule().BeforePlayerMoveContentActivity.emplace_back(&item);

  auto* effect = CollectionEffect::EmitOnBoard(*this, _collectionEffect, item.GetNode().Position());
  if (!effect) {
    // Nothing to fly: the chip is in the jar at once.
    ItemArrived(_life);
    if (SessionInfo* session = Current()) {
      Extensions::Remove(session->Rule().BeforePlayerMoveContentActivity, Ref<ALiveContent>(&item));
    }
    return;
  }
  effect->SetItem(&item, ItemColor::Unknown);
  if (WorldText* counter = _counter.Get()) effect->SetTarget(counter->GetNode());
  effect->Repaint(color);
  effect->SetItemColor(color);
  // Jar and chip are held by Ref and the life by value, because the callback may run after the jar
  // has gone or begun another life. The list entry is removed before the life is checked, so a jar
  // in a new life still removes it.
  effect->onReach = [jar = Ref<JarOfJam>(this), chip = Ref<ALiveContent>(&item), life = _life] {
    if (!jar) return;
    if (SessionInfo* current = jar->Current()) {
      Extensions::Remove(current->Rule().BeforePlayerMoveContentActivity, chip);
    }
    jar->ItemArrived(life);
  };
  // Played last, once the target, colours and callback are in place.
  effect->Play();
}

void JarOfJam::ItemArrived(int life) {
  // A chip that flew to a jar that has gone lands in no other.
  if (life != _life || FreeInPool) return;
  ShowCount();
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kFill);
  if (ContentSound* sound = Sound.Get()) sound->Play(kFill);
  // The count fell when the chips were taken, so several landings can find it at 0; _isOpened lets
  // just the first of them call Destroy.
  if (count >= 1 || _isOpened) return;
  _isOpened = true;
  Destroy();
}

// One frame is enough, because the burst is started in OnCreateDestroyingEffect and plays on
// outside the jar.
Routine JarOfJam::Destroying() { co_await NextFrame{}; }

void JarOfJam::OnCreateDestroyingEffect() {
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  ParticleEmitter* burst = _burst.Get();
  if (!burst) return;
  // Off the jar, where it plays out after the jar has gone; it is put back in place each time.
  Node& node = burst->GetNode();
  if (Node* picture = _image ? _image->GetNode().Parent() : nullptr) node.SetParent(picture, Keep::LocalPlace);
  node.SetLocalPosition(Vec3(0));
  node.SetActive(true);
  // Keeping the world place leaves the burst where the picture was while its parent becomes the
  // jar's own parent.
  node.SetParent(GetNode().Parent(), Keep::WorldPlace);
  burst->Play();
}

std::vector<std::string> JarOfJam::GetAnimationNames() const {
  std::vector<std::string> names = ABlock::GetAnimationNames();
  names.emplace_back(kFill);
  return names;
}

std::vector<std::string> JarOfJam::GetSoundNames() const {
  std::vector<std::string> names = ABlock::GetSoundNames();
  names.emplace_back(kFill);
  return names;
}

void JarOfJam::OnKill() {
  // A jar killed before it is full is still in its colour's list, and this takes it out.
  JarOfJamExtension::RemoveFromList(*this);
  ABlock::OnKill();
}

void JarOfJam::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("_counter", _counter);
  fields("_image", _image);
  fields("_sprites", _sprites);
  fields("_collectionEffect", _collectionEffect);
  fields("_burst", _burst);
}

}  // namespace ember
