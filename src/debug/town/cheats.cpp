#include "debug/town/cheats.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void Cheats::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("cheatsWnd", cheatsWnd);
}

void Cheats::Reset() {
  *_counter = 0;
  *_desiredItem = Sequence.front();
  *_timer = 0;
}

void Cheats::NextItem(int itemId) {
  // A wrong item only ends the sequence: it does not count as the first step of a new one.
  if (itemId != *_desiredItem) return Reset();
  if (++*_counter == static_cast<int>(Sequence.size())) {
    if (cheatsWnd) cheatsWnd->SetActive(true);
    return;
  }
  *_desiredItem = Sequence[*_counter];
  *_timer = TimeForTry;
}

void Cheats::OnUpdate() {
  if (*_timer <= 0) return;
  *_timer -= GameTime::Delta();
  if (*_timer <= 0) Reset();
}

}  // namespace ember
