/*
 * Builds the playing of a comic as one chain of streams: lay out the first page, show the window,
 * go through the pages, hide the window, rest. The page sequence races against the skip button,
 * and both ways lead into the same closing steps, so the window is put away however the comic
 * ends. A flag shared within one playing tells those steps whether to raise the events of all
 * pages. Each page in turn is laid out, shown, held until a click and hidden, while the pictures
 * of the next are fetched.
 */
#include "town/story/comics_player.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/error.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "town/quests/playable_extensions.h"
#include "town/story/comics_page.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

/// Waits for the next tick, so that what follows does not happen inside the call that subscribed. It never ticks, so
/// it cannot win a race.
Stream NextTick() {
  // The predicate refuses the timer's first tick, which ends the stream without passing anything
  // on.
  return Stream::Timer(0).TakeWhile([] { return false; });
}

}  // namespace

void ComicsPlayer::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("Page", Page);
  fields("Director", Director);
  fields("ShowComicsWindow", ShowComicsWindow);
  fields("HideComicsWindow", HideComicsWindow);
  fields("DialogCurtains", DialogCurtains);
  fields("ShowCurtainsAnimation", ShowCurtainsAnimation);
  fields("HideCurtainsAnimation", HideCurtainsAnimation);
  fields("SkipButton", SkipButton);
  fields("NextButton", NextButton);
}

// Makes this player reachable through the game UI context.
void ComicsPlayer::OnInject() { _contexts->gameUI.SetComicsPlayer(this); }

void ComicsPlayer::OnCreate() {
  if (SkipButton) SkipButton->Clicked.Add(this, [skip = _skip] { skip.Next(); });
}

Stream ComicsPlayer::Play(ComicsDescription comics) {
  const Ref<ComicsPlayer> self = *this;
  // Deferred, so the checks, the flag and the streams are made anew for each subscription, and an
  // empty comic fails then and not when `Play` is called.
  return Stream::Defer([self, comics = std::move(comics)] {
    if (comics.IsEmpty()) throw EngineError("The comics has no phrases to show");
    ComicsPlayer& player = *self;
    // The window shows in the picture after next: its first page is brought in from now, if it was not before.
    player.Foresee(comics);
    // Shared because the skip stream writes it and the hiding step reads it later, after this
    // function has returned.
    const auto skipped = std::make_shared<bool>(false);
    const Stream begin = NextTick().Then(Stream::Do([self, first = comics.Phrases.front()] {
      // The page is filled before the node becomes active, so the last comic's final page is not
      // seen for a moment. `PlayPage` lays the same phrase out again, no longer as a first page.
      self->Page->Set(first, true);
      self->GetNode().SetActive(true);
      self->ShowCurtains();
    }));
    const Stream read = player.PlayPages(comics).Then(Stream::Do([] { Log::Message("All page watched"); }));
    // The assignment sets the flag, and its negation is false, so the first click ends this stream
    // and leaves word that the comic was skipped.
    const Stream skip = player._skip.AsStream().TakeWhile([skipped] { return !(*skipped = true); });
    const Stream hide = Stream::Create([self, comics, skipped](const Observer& observer) {
      PlayableExtensions::PlayAsObservable(self->Director, self->HideComicsWindow)
          .Subscribe(observer.Owner(), observer.Relay());
      // Read when the hiding starts, not when the chain is built, since the flag is still false at
      // that time.
      if (*skipped) self->RaiseAllEvents(comics);
    });
    return Stream::Concat({begin, Stream::Race({read, skip}), hide, Stream::Do([self] { self->Finish(); })});
  });
}

void ComicsPlayer::Foresee(const ComicsDescription& comics) const {
  if (Page && !comics.IsEmpty()) Page->Foresee(comics.Phrases.front());
}

Stream ComicsPlayer::PlayPages(const ComicsDescription& comics) {
  std::vector<Stream> steps{PlayableExtensions::PlayAsObservable(Director, ShowComicsWindow)};
  const std::vector<ComicsPhraseDescription>& phrases = comics.Phrases;
  for (std::size_t index = 0; index < phrases.size(); ++index) {
    // Each page also gets the phrase after it; of three phrases, the third gets none.
    steps.push_back(
        PlayPage(phrases[index], index + 1 < phrases.size() ? std::optional(phrases[index + 1]) : std::nullopt));
  }
  return Stream::Concat(std::move(steps));
}

Stream ComicsPlayer::PlayPage(const ComicsPhraseDescription& phrase, std::optional<ComicsPhraseDescription> coming) {
  const Ref<ComicsPlayer> self = *this;
  const Stream layOut = NextTick().Then(Stream::Do([self, phrase, coming = std::move(coming)] {
    // Laid out before the show timeline plays, and the next page's pictures are asked for only
    // after this page has its own.
    self->Page->Set(phrase, false);
    if (coming) self->Page->Foresee(*coming);
  }));
  const Stream show = Stream::Defer([self] {
    Log::Message("Page show finished");
    return PlayableExtensions::PlayAsObservable(self->Page->Director, self->Page->Show);
  });
  const Stream hide = Stream::Create([self, event = phrase.EventOnFinish](const Observer& observer) {
    PlayableExtensions::PlayAsObservable(self->Page->Director, self->Page->Hide)
        .Subscribe(observer.Owner(), observer.Relay());
    // Raised once the hiding has been started, so listeners are called while the page is on its
    // way out.
    if (!event.empty()) self->RaiseEvent(event, "Event Called: ");
    Log::Message("Page hide finished");
  });
  // The click is listened for only after the show timeline has ended, so earlier clicks on the
  // next button do not turn the page.
  return Stream::Concat({layOut, show, WaitNextClick(), hide});
}

Stream ComicsPlayer::WaitNextClick() {
  const Ref<ComicsPlayer> self = *this;
  return Stream::Create([self](const Observer& observer) {
    if (!self->NextButton) throw MissingError("The comics player has no next button");
    self->NextButton->Clicked.Add(observer.Owner(), [observer] { observer.Complete(); });
  });
}

void ComicsPlayer::RaiseEvent(const std::string& name, std::string_view logPrefix) {
  Log::Message(std::string(logPrefix) + name);
  // Recorded before it is raised, so a listener that looks into the set already finds the name. A
  // repeated name stays single in the set but is raised each time.
  EventCalled.insert(name);
  EventPush.Raise(name);
}

// Pages without an event are passed over. If page one raised its event when it was turned and the
// comic is skipped on page two, that event is raised a second time.
void ComicsPlayer::RaiseAllEvents(const ComicsDescription& comics) {
  for (const ComicsPhraseDescription& phrase : comics.Phrases) {
    if (!phrase.EventOnFinish.empty()) RaiseEvent(phrase.EventOnFinish, "Slip Event Called: ");
  }
}

void ComicsPlayer::ShowCurtains() {
  if (!DialogCurtains) return;
  DialogCurtains->GetNode().SetActive(true);
  DialogCurtains->Play(ShowCurtainsAnimation, TimelineWrap::Hold);
}

void ComicsPlayer::Finish() {
  Log::Message("Player comics completed");
  if (DialogCurtains) DialogCurtains->Play(HideCurtainsAnimation, TimelineWrap::Hold);
  // Comes last, once the window's way out has played, because this node carries the whole window.
  GetNode().SetActive(false);
}

}  // namespace ember
