/// A small context for the tests of the entity framework.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/entities/component_table.h"
#include "engine/scene/game_time.h"

namespace ember {

struct TagComponent {
  std::string value;

  std::string ToString() const { return "#" + value; }
};

// clang-format off
#define EMBER_FARM_COMPONENTS(ROW, DECLARED)                 \
  ROW(Plain, Crop, crop, (std::string, kind), (int, height)) \
  DECLARED(Plain, Tag, tag, (std::string, value))            \
  ROW(Flag, Ripe)                                            \
  ROW(Flag, Watered)                                         \
  ROW(Unique, Barn, barn, (std::shared_ptr<int>, value))     \
  ROW(UniqueFlag, Raining, raining)
// clang-format on

EMBER_DECLARE_COMPONENTS(Farm, EMBER_FARM_COMPONENTS)

class FarmTest : public testing::Test {
 public:
  // The body runs before the members are destroyed, so the run ends while the farm and the
  // listener still exist.
  ~FarmTest() override { EndRun(); }

 protected:
  FarmTest() {
    EngineLog::Written().Add(&listener, [this](const LogLine& line) { errors.push_back(line); });
  }

  // The crop comes after the entity is created, so groups that match on Crop tell their listeners
  // inside this call, and the entity may already be destroyed when it returns.
  FarmEntity& Plant(std::string kind) {
    FarmEntity& entity = farm.CreateEntity();
    entity.AddCrop(std::move(kind), 1);
    return entity;
  }
  // Keeps the list's order and writes a dash for an entity without a crop: crops b and d, then a
  // bare entity, give "bd-".
  static std::string Kinds(const EntityList<FarmEntity>& entities) {
    std::string kinds;
    for (const FarmEntity& entity : entities) kinds += entity.hasCrop() ? entity.crop().kind : "-";
    return kinds;
  }
  // No game loop runs here, so a test ends its tick by hand.
  static void EndTick() { GameTime::During(TickPhase::EndOfFrame).Raise(); }

  FarmContextBase farm;
  Lifetime listener;
  std::vector<LogLine> errors;
  std::vector<std::string> heard;
};

}  // namespace ember
