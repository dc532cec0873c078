#include "engine/entities/context.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/scene/game_time.h"

namespace ember {

/// Hands the records and entities that went in a tick back to their contexts at its end. Only the contexts that had
/// something retired are visited, so a tick in which nothing went costs nothing here.
class AnyContext::Recycler final : public Object {
 public:
  Recycler() { GameTime::During(TickPhase::EndOfFrame).Add(this, &Recycler::RecycleAll); }

  void Mark(AnyContext& context) {
    if (!std::exchange(context._isMarked, true)) _marked.emplace_back(&context);
  }

 private:
  void RecycleAll() {
    // By index: what a context lets go of may retire records in another one, which is then recycled in this tick too.
    for (std::size_t index = 0; index < _marked.size(); ++index) {
      if (AnyContext* context = _marked[index].Get()) context->RecycleRetired();
    }
    _marked.clear();
  }

  std::vector<Ref<AnyContext>> _marked;
};

struct AnyContext::Column {
  /// The groups whose matchers mention the component.
  std::vector<AnyGroup*> groups;
  /// The group of the component alone.
  AnyGroup* holders = nullptr;
  std::vector<OwnedRecord> spares;
  /// Set when the component is the key of a primary index.
  KeyReader readKey = nullptr;
  std::map<std::string, AnyEntity*, std::less<>> byKey;
};

AnyContext::AnyContext(const ContextLayout& layout) : _layout(layout), _columns(layout.ComponentCount()) {
  for (int component = 0; component < layout.ComponentCount(); ++component) {
    _columns[component].holders = &GroupFor({.all = ComponentSet().set(component)});
  }
}

AnyContext::~AnyContext() {
  Expire();
  // All are marked before any expires, so that nothing that ends with one of them can reach back into this context.
  for (const auto& entity : _entities) {
    entity->_isDying = true;
    entity->_held.reset();
  }
  for (const auto& entity : _entities) entity->Expire();
  for (const auto& entity : _entities) entity->_boxes.clear();
}

void AnyContext::DestroyEntities() {
  for (AnyEntity* entity : ListEntities()) entity->Destroy();
}

void AnyContext::Reset() {
  DestroyEntities();
  _nextSerial = 0;
}

AnyEntity& AnyContext::MakeEntity() {
  AnyEntity& entity = *_entities.emplace_back(_layout.makeEntity());
  entity._context = this;
  entity._layout = &_layout;
  entity._serial = _nextSerial++;
  entity._boxes.resize(_columns.size());
  return entity;
}

std::vector<AnyEntity*> AnyContext::ListEntities() const {
  std::vector<AnyEntity*> entities;
  entities.reserve(_entities.size());
  for (const auto& entity : _entities) entities.push_back(entity.get());
  return entities;
}

AnyGroup& AnyContext::GroupFor(const ComponentRule& rule) {
  const ComponentSet mentioned = rule.Mentioned();
  if ((mentioned >> _columns.size()).any()) {
    throw EngineError(fmt::format("The matcher names a component that {} does not have", _layout.name));
  }
  for (const auto& group : _groups) {
    if (group->_rule == rule) return *group;
  }

  AnyGroup& group = *_groups.emplace_back(_layout.makeGroup(rule));
  for (std::size_t component = 0; component < _columns.size(); ++component) {
    if (mentioned[component]) _columns[component].groups.push_back(&group);
  }
  for (const auto& entity : _entities) group.Review(*entity, false);
  return group;
}

void AnyContext::AddIndexOn(int component, KeyReader readKey) {
  _columns.at(component).readKey = readKey;
  for (const auto& entity : _entities) {
    if (entity->Has(component)) UpdateIndices(*entity, component, entity->_boxes[component].get());
  }
}

AnyEntity* AnyContext::FindInIndex(int component, std::string_view key) const {
  const Column& column = _columns.at(component);
  if (!column.readKey) {
    throw MissingError(fmt::format("{} has no index on {}", _layout.name, _layout.componentNames[component]));
  }
  const auto found = column.byKey.find(key);
  return found == column.byKey.end() ? nullptr : found->second;
}

AnyEntity* AnyContext::Holder(int component) const { return _columns[component].holders->OnlyMember(); }

AnyEntity& AnyContext::RequireHolder(int component) const {
  AnyEntity* holder = Holder(component);
  if (!holder) throw MissingError(fmt::format("{} has no {}", _layout.name, _layout.componentNames[component]));
  return *holder;
}

AnyEntity& AnyContext::MakeHolder(int component) {
  if (!Holder(component)) return MakeEntity();

  const std::string_view name = _layout.componentNames[component];
  throw EngineError(fmt::format(
      "Could not set {0}!\n{1} already has an entity with {0}Component!\n"
      "You should check if the context already has a {2}{3}Entity before setting it or use context.Replace{0}().",
      name, _layout.name, static_cast<char>(std::tolower(name.front())), name.substr(1)));
}

void AnyContext::PutUniqueFlag(int component, bool isSet) {
  AnyEntity* holder = Holder(component);
  if (isSet && !holder) MakeEntity().PutFlag(component, true);
  if (!isSet && holder) holder->Destroy();
}

void AnyContext::UpdateIndices(AnyEntity& entity, int component, const detail::AnyRecordBox* record) {
  Column& column = _columns[component];
  if (!column.readKey) return;

  const AnyEntity* owner = record ? FindInIndex(component, column.readKey(*record)) : nullptr;
  if (owner && owner != &entity) {
    throw EngineError(fmt::format("{} cannot take the {} \"{}\": {} has it", entity.ToString(),
                                  _layout.componentNames[component], column.readKey(*record), owner->ToString()));
  }
  // By entity and not by the old key, which may have been written in place since.
  if (entity.Has(component)) std::erase_if(column.byKey, [&](const auto& entry) { return entry.second == &entity; });
  if (record) column.byKey.emplace(column.readKey(*record), &entity);
}

void AnyContext::UpdateGroups(AnyEntity& entity, const ComponentChange& change, bool isReplacement) {
  std::vector<std::pair<AnyGroup*, GroupChange>> news;
  for (AnyGroup* group : _columns[change.index].groups) {
    const GroupChange kind = group->Review(entity, isReplacement);
    if (group->IsHeard(kind)) news.emplace_back(group, kind);
  }
  for (const auto& [group, kind] : news) group->Announce(kind, entity, change);
}

AnyContext::OwnedRecord AnyContext::TakeSpare(int component) {
  std::vector<OwnedRecord>& spares = _columns[component].spares;
  if (spares.empty()) return nullptr;
  OwnedRecord box = std::move(spares.back());
  spares.pop_back();
  return box;
}

void AnyContext::Retire(int component, OwnedRecord box) {
  if (!box) return;
  _retiredBoxes.emplace_back(component, std::move(box));
  Service<Recycler>().Mark(*this);
}

void AnyContext::Retire(AnyEntity& entity) {
  const auto place = std::ranges::find(_entities, &entity, &std::shared_ptr<AnyEntity>::get);
  _retiredEntities.push_back(std::move(*place));
  _entities.erase(place);
  Service<Recycler>().Mark(*this);
}

void AnyContext::RecycleRetired() {
  _isMarked = false;
  // What a record lets go of may retire further records from its destructor.
  while (!_retiredBoxes.empty()) {
    auto [component, box] = std::move(_retiredBoxes.back());
    _retiredBoxes.pop_back();
    box->Reset();
    _columns[component].spares.push_back(std::move(box));
  }
  std::exchange(_retiredEntities, {});
}

}  // namespace ember
