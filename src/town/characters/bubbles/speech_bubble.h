/// The bubble over a character's head, on the town's interface canvas, that shows short texts and icons one after the
/// other. Its scheduler plays them; `SyncSpeechBubbleSystem` keeps it over its character and on the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/timelines/timeline_asset.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;
class SoundEmitter;
class SpeechBubbleScheduler;
class TimelineDirector;
class UiImage;
class UiText;

/// How long the lines of a bubble may grow.
struct WrapLineDescription {
  static constexpr char Space = ' ';
  static constexpr char LineBreak = '\n';

  int maxWordCoutPerLine = 3;
  int maxCharCoutPerLine = 20;

  void Describe(Fields& fields);
};

/// One text or one icon, waiting for its turn or on show.
struct SpeechBubbleInfo {
  /// Empty for an icon.
  std::string Text;
  SpriteRef Icon;
  /// Seconds that it stays once it has come in.
  float Delay = 0;
};

class SpeechBubble final : public Behaviour {
 public:
  SpeechBubble();
  ~SpeechBubble() override;

  /// A new bubble from the characters' template, inactive, below everything else of the town's interface, so that the
  /// heads-up display and the popups cover it.
  static SpeechBubble& Spawn(Contexts& contexts);

  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> ShowAnimation;
  AssetRef<TimelineAsset> HideAnimation;
  float ContentMargin = 10;
  Ref<UiText> Text;
  /// Its parent is the icon's frame.
  Ref<UiImage> Icon;
  Ref<Node> BubbleCanvas;
  /// The body, which is kept on the screen.
  Ref<Node> SpeechBubblePanelTransform;
  /// The two circles that lead from the body to the head, the small one nearer the head.
  Ref<Node> BigBubble;
  Ref<Node> SmallBubble;
  Ref<SoundEmitter> audioSource;

  SpeechBubbleScheduler& Scheduler() const { return *_scheduler; }

  /// Shows a text, or an icon when the text is empty.
  void SetUpBubble(const SpeechBubbleInfo& current);
  /// Breaks after the word that makes a line too long or fills it with words. Every word keeps a space after it.
  std::string SplitText(const std::string& text) const;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  WrapLineDescription _wrapLineDescription;
  std::unique_ptr<SpeechBubbleScheduler> _scheduler;
};

}  // namespace ember
