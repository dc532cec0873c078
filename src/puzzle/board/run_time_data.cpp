#include "puzzle/board/run_time_data.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {

RunTimeData::RunTimeData()
    : SlotManager(std::make_unique<ember::SlotManager>()),
      RuntimeContentManager(std::make_unique<ember::RuntimeContentManager>()) {}

RunTimeData::~RunTimeData() = default;

SessionInfo* RunTimeData::Current() const {
  // TODO(#5): the session assistant's current session, once the session lands.
  return nullptr;
}

void RunTimeData::RemoveLives() {
  // TODO(#5): the result bridge takes the life.
}

void RunTimeData::LevelFailAnalytic(int /*lives*/) {
  // TODO(#5): the result bridge reports it.
}

void RunTimeData::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Content", Content);
  fields("MusicPlayerPrefab", MusicPlayerPrefab);
}

void RunTimeData::OnCreate() {
  // TODO(#5): instantiate the music player when none exists.
  *SharedInstanceRef = this;
}

void RunTimeData::OnBuilt() {
  const Scene* scene = GetNode().GetScene();
  if (!scene) return;
  if (!Content) Content = scene->FindFirst<ember::Content>(Among::All);
}

}  // namespace ember
