/*
 * Builds steps from script elements and holds the helpers that steps share for dimming riddles.
 * Parse looks up the element's name in the registry, makes a step with default values and lets it
 * read its own fields; ToXML goes the other way through ClassName and Serialize. FadeRiddles and
 * UnfadeRiddles work as a pair over _riddles, the list that the last fade collected.
 */
#include "puzzle/ui/tutorial/actions/action_info.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include <pugixml.hpp>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/render/slot_renderer.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/ui/tutorial/actions/action_add_bomb.h"
#include "puzzle/ui/tutorial/actions/action_delay.h"
#include "puzzle/ui/tutorial/actions/action_dialog.h"
#include "puzzle/ui/tutorial/actions/action_falling.h"
#include "puzzle/ui/tutorial/actions/action_helper.h"
#include "puzzle/ui/tutorial/actions/action_highlight_slots.h"
#include "puzzle/ui/tutorial/actions/action_limit_interaction.h"
#include "puzzle/ui/tutorial/actions/action_wait_next_move.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {
namespace {

using Factory = std::function<std::unique_ptr<ActionInfo>()>;

constexpr std::string_view kKindPrefix = "Action";
constexpr std::string_view kDimmedLayer = "UI";
constexpr std::string_view kDefaultLayer = "Default";

template <class T>
std::pair<const std::string_view, Factory> Entry() {
  // The map's key is a view of T::kClassName, a constant that lives as long as the program, so the
  // text needs no copy.
  return {T::kClassName, [] { return std::make_unique<T>(); }};
}

/// Every kind of step, by its class name, in the order of the names.
const std::map<std::string_view, Factory>& Registry() {
  // A new kind has to be entered here; otherwise Parse leaves its elements out with a warning and
  // KindNames does not list it.
  static const std::map<std::string_view, Factory> registry{
      Entry<ActionAddBomb>(),          Entry<ActionDelay>(),       Entry<ActionDialog>(),
      Entry<ActionFalling>(),          Entry<ActionHelper>(),      Entry<ActionHighlightSlots>(),
      Entry<ActionLimitInteraction>(), Entry<ActionWaitNextMove>()};
  return registry;
}

void SetIdleParticles(Node& node, bool playing) {
  for (ParticleEmitter* emitter : node.GetAllInChildren<ParticleEmitter>(Among::All)) {
    if (playing) {
      emitter->Play();
    } else {
      emitter->Stop();
    }
  }
}

}  // namespace

ActionInfo::ActionInfo(std::string_view className) : name(GetName(className)), _className(className) {}

const std::vector<std::string_view>& ActionInfo::KindNames() {
  // Built once, on the first call, so the returned reference stays valid afterwards.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const auto& [kind, factory] : Registry()) all.push_back(kind);
    return all;
  }();
  return names;
}

std::unique_ptr<ActionInfo> ActionInfo::Parse(const pugi::xml_node& element) {
  const auto found = Registry().find(element.name());
  if (found == Registry().end()) {
    EngineLog::Warning(std::string("A dialogue step of the unknown kind \"") + element.name() + "\" is left out");
    return nullptr;
  }
  // An exception derived from std::exception that a step throws while reading becomes a warning
  // and a null result, just like an unknown kind. One bad step costs only itself, and callers have
  // to expect null.
  try {
    std::unique_ptr<ActionInfo> action = found->second();
    action->Deserialize(element);
    return action;
  } catch (const std::exception& error) {
    EngineLog::Warning(std::string("A dialogue step ") + element.name() + " is left out: " + error.what());
    return nullptr;
  }
}

void ActionInfo::ToXML(const ActionInfo& action, pugi::xml_node& parent) {
  pugi::xml_node element = parent.append_child(action.ClassName().c_str());
  action.Serialize(element);
}

std::string ActionInfo::GetName(std::string_view raw) {
  // ActionAddBomb loses its prefix and is shown as "Add Bomb". The capital at index 0 gets no
  // space, and capitals in a row are split one by one.
  if (raw.starts_with(kKindPrefix)) raw.remove_prefix(kKindPrefix.size());
  std::string shown;
  for (std::size_t index = 0; index < raw.size(); ++index) {
    // The cast is needed because std::isupper is undefined for a negative char other than EOF.
    if (index > 0 && std::isupper(static_cast<unsigned char>(raw[index]))) shown += ' ';
    shown += raw[index];
  }
  return shown;
}

void ActionInfo::FadeRiddles() {
  _riddles.clear();
  const Dialogue* owner = root.Get();
  const ember::RuntimeContentManager* contents = owner ? owner->RuntimeContentManager() : nullptr;
  if (!contents) return;
  std::vector<ALiveContent*> live;
  contents->FindAllNoAlloc(live);
  for (ALiveContent* content : live) {
    // Each riddle is listed, even one that stays bright; UnfadeRiddles tells them apart by their
    // layer.
    if (content->GetNode().name == kRiddleBombName) _riddles.emplace_back(content);
  }
  const std::optional<std::vector<Vec2i>>& touchable = *Slot::interactive;
  const std::vector<Vec2i>& lit = *SlotRenderer::HighLightedSlots;
  for (const Ref<ALiveContent>& riddle : _riddles) {
    const auto* content = dynamic_cast<const ASlotContent*>(riddle.Get());
    const Slot* slot = content ? content->GetSlot() : nullptr;
    if (!slot) continue;
    // Riddles on touchable or highlighted cells stay bright. Without a list of touchable cells,
    // only the highlighted ones are spared.
    if (touchable && std::ranges::find(*touchable, slot->Position) != touchable->end()) continue;
    if (std::ranges::find(lit, slot->Position) != lit.end()) continue;
    UpdateLayer(riddle->GetNode(), kDimmedLayer);
    SetIdleParticles(riddle->GetNode(), false);
  }
}

void ActionInfo::UnfadeRiddles() {
  if (_riddles.empty()) return;
  for (const Ref<ALiveContent>& riddle : _riddles) {
    ALiveContent* content = riddle.Get();
    // A riddle still on the default layer was not dimmed, so its particles are not started again.
    // Contents that have gone since the fade are passed over.
    if (!content || content->GetNode().layer == kDefaultLayer) continue;
    UpdateLayer(content->GetNode(), kDefaultLayer);
    SetIdleParticles(content->GetNode(), true);
  }
  _riddles.clear();
}

void ActionInfo::UpdateLayer(Node& node, std::string_view layer) {
  node.layer = std::string(layer);
  // The layer is stored on each node, so the change has to walk the whole subtree.
  for (Node* child : node.Children()) UpdateLayer(*child, layer);
}

}  // namespace ember
