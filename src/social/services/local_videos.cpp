/*
 * Stands in for rewarded videos by playing a popup of the current scene. Start, show and pause
 * calls go to the journal; Show then either raises ShowFailed or hands this service and the
 * placement to the popup. Start has to come first, since both IsAvailable and Show depend on it.
 */
#include "social/services/local_videos.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "social/ads/video_placeholder_popup.h"
#include "social/services/service_journal.h"

namespace ember {
namespace {

ServiceJournal& Journal() { return Service<ServiceJournal>(); }

/// The view of the placeholder, when the scene in front has a place for popups.
Ref<VideoPlaceholderPopup> Placeholder() {
  Contexts& contexts = Contexts::sharedInstance();
  // The canvas is read only once hasUICanvas has confirmed it, and the popup fetched only after
  // all three checks.
  if (!contexts.HasPopup(LocalVideos::kPopupName) || !contexts.gameUI.hasUICanvas() ||
      !contexts.gameUI.uICanvas().value) {
    return nullptr;
  }
  return contexts.GetPopup<VideoPlaceholderPopup>();
}

}  // namespace

void LocalVideos::Start(const std::string& /*applicationKey*/) {
  Journal().Record("videos", "start", {});
  // Set before the event, so that a listener asking IsAvailable at once is not turned away as not
  // started.
  _started = true;
  AvailabilityChanged.Raise(true);
}

bool LocalVideos::IsAvailable() const {
  if (!_started) return false;
  Contexts& contexts = Contexts::sharedInstance();
  return contexts.HasPopup(kPopupName) && contexts.gameUI.hasUICanvas() && contexts.gameUI.uICanvas().value;
}

void LocalVideos::Show(const std::string& placement) {
  // Recorded ahead of the checks, so refused showings are in the journal too.
  Journal().Record("videos", "show", {{"placement", placement}});
  if (!_started) {
    ShowFailed.Raise(kNotStarted, "the videos have not started");
    return;
  }
  const Ref<VideoPlaceholderPopup> popup = Placeholder();
  if (!popup || !popup->Entity) {
    ShowFailed.Raise(kNoPlaceholder, "no place to show a video");
    return;
  }
  popup->Play(*this, placement);
}

void LocalVideos::OnPause(bool isPaused) { Journal().Record("videos", isPaused ? "pause" : "resume", {}); }

}  // namespace ember
