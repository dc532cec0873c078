/*
 * Runs one timeline to bring a node in and another to take it out. The end of the way out is
 * watched through `_hiding`, which both methods drop first, so a hide that was still playing can't
 * switch off a node that has been shown again.
 */
#include "ui/popups/base_playable.h"

#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/scene_fields.h"
#include "town/quests/playable_extensions.h"

namespace ember {

void BasePlayable::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Director", Director);
  fields("HideAnimation", HideAnimation);
  fields("ShowAnimation", ShowAnimation);
  fields.Action("Show", this, &BasePlayable::Show);
  fields.Action("Hide", this, &BasePlayable::Hide);
}

void BasePlayable::Show() {
  _hiding.Dispose();
  GetNode().SetActive(true);
  if (Director) Director->Play(ShowAnimation, TimelineWrap::Hold);
}

void BasePlayable::Hide() {
  _hiding.Dispose();
  // With the node out of sight, perhaps under an inactive parent, no timeline is waited for and
  // its own switch goes off at once.
  if (!GetNode().IsActive()) return GetNode().SetActive(false);
  _hiding = PlayableExtensions::PlayAsObservable(Director, HideAnimation).Subscribe(this, {.onComplete = [this] {
                                                                                      GetNode().SetActive(false);
                                                                                    }});
}

}  // namespace ember
