/*
 * Binds the text and both timelines to their names in scene data, after the fields of the base
 * behaviour.
 */
#include "town/quests/message_view_fade_view.h"

#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void MessageViewFadeView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Text", Text);
  fields("FadeInTimeline", FadeInTimeline);
  fields("FadeOutTimeline", FadeOutTimeline);
}

}  // namespace ember
