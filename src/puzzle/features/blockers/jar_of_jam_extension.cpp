/*
 * Routes chips that are about to be destroyed into jam jars. `Setup` subscribes to the board's
 * destroy event; for a plain chip the handler reads the class-wide lists, narrows them to the jars
 * due next and passes the chip to one of them through `CollectItem`. The lists and the
 * subscription are both dropped when the extension is killed or destroyed.
 */
#include "puzzle/features/blockers/jar_of_jam_extension.h"

#include <algorithm>
#include <limits>

#include "puzzle/board/project.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

// The reference dies when `RemoveFromList` drops the last jar or the board goes, so fetch it anew
// rather than keep it.
JarOfJamExtension::JarsByColor& JarOfJamExtension::GetJars() {
  std::optional<JarsByColor>& jars = *Jars;
  if (!jars) jars.emplace();
  return *jars;
}

void JarOfJamExtension::RemoveFromList(const JarOfJam& jar) {
  std::optional<JarsByColor>& jars = *Jars;
  if (!jars) return;
  bool anyLeft = false;
  for (auto& [color, list] : *jars) {
    // References whose jar is already gone are swept out too, in the lists of other colours as
    // well. A list that runs empty keeps its key in the map, which is why the handler tests for an
    // empty list as well as a missing colour.
    std::erase_if(list, [&jar](const Ref<JarOfJam>& held) { return !held || held.Get() == &jar; });
    anyLeft = anyLeft || !list.empty();
  }
  if (!anyLeft) jars.reset();
}

bool JarOfJamExtension::IsCompatibleWith(const ASlotContent& content) const {
  return dynamic_cast<const JarOfJam*>(&content) != nullptr;
}

void JarOfJamExtension::Setup(LevelExtensionInfo& /*info*/) {
  // Removing first keeps a second `Setup` from subscribing twice, which would send one chip to two
  // jars.
  StopListening();
  Project::OnSlotContentPrepareToDestroy->Add(this, &JarOfJamExtension::ContentPrepareToDestroy);
}

void JarOfJamExtension::ContentPrepareToDestroy(ASlotContent& content) {
  // Plain chips alone: a bomb of the colour, or any other chip, fills no jar.
  auto* chip = dynamic_cast<SimpleChip*>(&content);
  const std::optional<JarsByColor>& jars = *Jars;
  if (!chip || !jars) return;
  const ItemColor color = chip->Color();
  const auto found = jars->find(color);
  if (found == jars->end() || found->second.empty()) return;

  std::vector<JarOfJam*> candidates;
  int lowest = std::numeric_limits<int>::max();
  for (const Ref<JarOfJam>& held : found->second) {
    if (JarOfJam* jar = held.Get()) lowest = std::min(lowest, jar->Order);
  }
  // A second pass, because the lowest order is known only after the whole list is read. With
  // orders 1, 1 and 2, the two jars of order 1 become candidates and the third waits until both
  // have left the list.
  for (const Ref<JarOfJam>& held : found->second) {
    if (JarOfJam* jar = held.Get(); jar && jar->Order == lowest) candidates.push_back(jar);
  }
  // Reached when the list holds nothing but dead references; `all_of` is true for an empty list,
  // and the draw below would have nothing to pick from.
  if (candidates.empty()) return;
  // A round is over once each of them has had a chip.
  if (std::ranges::all_of(candidates, [](const JarOfJam* jar) { return jar->HasReceivedItem; })) {
    for (JarOfJam* jar : candidates) jar->HasReceivedItem = false;
  }
  // At least one jar remains: either the flags were just cleared or some jar had none set. With A
  // served and B not, B gets the chip; at the next one both are cleared and either may be drawn,
  // so B can be served twice running.
  std::erase_if(candidates, [](const JarOfJam* jar) { return jar->HasReceivedItem; });
  M3Random::RandomElement(candidates)->CollectItem(content, color);
}

void JarOfJamExtension::StopListening() {
  Project::OnSlotContentPrepareToDestroy->Remove(this, &JarOfJamExtension::ContentPrepareToDestroy);
}

void JarOfJamExtension::OnKill() {
  StopListening();
  Jars->reset();
  ALevelExtension::OnKill();
}

void JarOfJamExtension::OnDestroy() {
  StopListening();
  Jars->reset();
  ALevelExtension::OnDestroy();
}

}  // namespace ember
