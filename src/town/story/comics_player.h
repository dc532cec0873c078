/// Plays the story's comics, page by page, and tells of the events that its pages raise.
///
/// The player's node rests inactive between comics. A skip ends the comic at once and raises the events of all its
/// pages, those already read included, in the order of the pages.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/streams/stream.h"
#include "engine/streams/subject.h"
#include "foundation/injectable_behavour.h"
#include "town/story/comics_description.h"

namespace ember {

class BaseButton;
class ComicsPage;
class TimelineAsset;
class TimelineDirector;

class ComicsPlayer final : public InjectableBehavour {
 public:
  Ref<ComicsPage> Page;
  /// Plays the window's own way in and out.
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> ShowComicsWindow;
  AssetRef<TimelineAsset> HideComicsWindow;
  /// Stays active after a comic; only its way out is played.
  Ref<TimelineDirector> DialogCurtains;
  AssetRef<TimelineAsset> ShowCurtainsAnimation;
  AssetRef<TimelineAsset> HideCurtainsAnimation;
  Ref<BaseButton> SkipButton;
  Ref<BaseButton> NextButton;

  /// Every event raised so far, as it was named. It only grows, so a waiter that comes late finds its event here.
  std::set<std::string, std::less<>> EventCalled;
  /// Raised with the name of each event, inside the page's change or the skip.
  Event<const std::string&> EventPush;

  /// Completes once the comic has been read or skipped and the window has gone. Playing starts on subscription; a
  /// comic without phrases fails before anything shows.
  Stream Play(ComicsDescription comics);
  /// Has the pictures of the comic's first page brought in after the picture, for a comic that is about to play.
  void Foresee(const ComicsDescription& comics) const;

  void Describe(Fields& fields) override;

 private:
  void OnInject() override;
  void OnCreate() override;

  Stream PlayPages(const ComicsDescription& comics);
  /// `coming` is the phrase of the page after it, if there is one, whose pictures are brought in while this one is
  /// read.
  Stream PlayPage(const ComicsPhraseDescription& phrase, std::optional<ComicsPhraseDescription> coming);
  Stream WaitNextClick();
  void RaiseEvent(const std::string& name, std::string_view logPrefix);
  void RaiseAllEvents(const ComicsDescription& comics);
  void ShowCurtains();
  void Finish();

  Subject _skip;
};

}  // namespace ember
