/// The line of text with which the story fades out and in again.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class TimelineDirector;
class UiText;

class MessageViewFadeView final : public Behaviour {
 public:
  Ref<UiText> Text;
  Ref<TimelineDirector> FadeInTimeline;
  Ref<TimelineDirector> FadeOutTimeline;

  void Describe(Fields& fields) override;
};

}  // namespace ember
