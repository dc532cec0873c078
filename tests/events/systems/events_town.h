/// The town with a calendar of the test's own in the content folder, so that it is downloaded at every start as the
/// shipped one is. Every event entity whose entry names no behaviour gets a recording one as it is made; the recording
/// behaviours outlive a restart.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ecs/contexts/player_data_context.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/fake_event_behaviour.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"
#include "support/game/town_test.h"

namespace ember {

class EventsTown : public TownTest {
 public:
  static constexpr double kHour = 3600;

  explicit EventsTown(const std::string& calendar) {
    const std::filesystem::path content = std::filesystem::path(_content.Path()) / "content";
    std::filesystem::copy(ShareFolder() + "/content", content, std::filesystem::copy_options::recursive);
    platform.files.Write((content / "game-p1/settings/events_calendar_v2.dat").string(), calendar);
    settings.contentUrl = FileUrl(content.string() + "/");
    Restart();
  }

  /// Enters the town, the first time or after a restart.
  void Start() {
    contexts()
        .playerData.Group(PlayerDataMatcher::EventHandler())
        .entered.Add(&contexts(), [this](auto& entity, auto&&...) {
          if (!entity.eventHandler().value->event_class_name.empty()) return;
          auto& behaviour = behaviours[entity.eventHandler().value->id];
          if (!behaviour) behaviour = std::make_shared<FakeEventBehaviour>();
          if (!entity.hasEventBehaviour()) entity.AddEventBehaviour(behaviour);
        });
    EnterTown();
    Tick(2);
  }

  void RestartLater(double seconds) {
    Quit();
    platform.clocks.Advance(seconds);
    Restart();
    Start();
  }

  /// Moves the clocks on, and gives the timers a moment to see it.
  void Skip(double seconds) {
    platform.clocks.Advance(seconds);
    Wait(2.1);
  }

  static MiniEventData& State(std::string_view id) {
    const std::shared_ptr<MiniEventData> state = contexts().playerData.miniEventsListData().value->GetEvent(id);
    if (!state) throw std::runtime_error("no saved state for " + std::string(id));
    return *state;
  }

  std::map<std::string, std::shared_ptr<FakeEventBehaviour>, std::less<>> behaviours;

 private:
  TemporaryFolder _content;
};

}  // namespace ember
