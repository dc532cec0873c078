/*
 * Tests an entity's held bits against the rule and records membership on both sides, in the
 * group's members and in the entity's own list. The context asks for this after a component
 * changes. It then announces the returned outcome to listeners.
 */
#include "engine/entities/group.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/entities/collector.h"

namespace ember {

void detail::ThrowNoEntityAt(int position, int count) {
  throw MissingError(fmt::format("There is no entity at {} in a list of {}", position, count));
}

bool AnyGroup::Contains(const AnyEntity& entity) const {
  return std::ranges::find(entity._groups, this) != entity._groups.end();
}

AnyEntity* AnyGroup::OnlyMember() const {
  if (Count() > 1) {
    throw EngineError(fmt::format("Expected one entity but found {}: {}, {}", Count(), _members[0]->ToString(),
                                  _members[1]->ToString()));
  }
  return IsEmpty() ? nullptr : _members.front();
}

// With all = {2} and none = {5}, taking 5 from a living entity that holds both lets it in; a dying
// one stays out.
GroupChange AnyGroup::Review(AnyEntity& entity, bool isReplacement) {
  const bool wasMember = Contains(entity);
  // Losing its components one by one must not carry a dying entity into a group that excludes one of them.
  const bool isMember = _rule.Matches(entity._held) && (wasMember || !entity._isDying);

  GroupChange change = GroupChange::None;
  if (isMember && !wasMember) {
    _members.push_back(&entity);
    entity._groups.push_back(this);
    change = GroupChange::Entered;
  } else if (wasMember && !isMember) {
    std::erase(_members, &entity);
    std::erase(entity._groups, this);
    change = GroupChange::Left;
  } else if (isMember && isReplacement) {
    change = GroupChange::Updated;
  } else {
    return change;
  }
  // Collectors hear at once, while listeners wait until the context has reviewed its last affected
  // group.
  for (Collector* collector : _collectors) collector->Notice(*this, change, entity);
  return change;
}

}  // namespace ember
