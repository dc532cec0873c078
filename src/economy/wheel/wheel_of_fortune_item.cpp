/*
 * Fills one sector from its config entry and turns it to its place. Fill comes first, and
 * ShowAsJackpot then overwrites the count and the icon's size for a jackpot.
 */
#include "economy/wheel/wheel_of_fortune_item.h"

#include <fmt/format.h>

#include "economy/wheel/wheel_of_fortune_reward_screen.h"
#include "engine/data/field_types.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

/// How far right a picture drawn left of its middle moves on its sector.
constexpr float kIconNudge = 5;

}  // namespace

void WheelOfFortuneItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("index", index);
  fields("counter", counter);
  fields("icon", icon);
  fields("jackpotTextColor", jackpotTextColor);
  fields("jackpotIconSize", jackpotIconSize);
}

void WheelOfFortuneItem::Fill(const WheelReward& sector) {
  reward = sector;
  index = sector.index;
  counter->text = fmt::format("{}", sector.count);
  icon->sprite = sector.icon;
  // The nudge is added to the icon's current position, so a second Fill of the same item would
  // move it again.
  if (WheelOfFortuneRewardScreen::IsDrawnOffCentre(sector.type)) {
    Node& picture = icon->GetNode();
    picture.SetAnchoredPosition(picture.AnchoredPosition() + Vec2(kIconNudge, 0));
  }
  // Sector 0 stays upright, and sector 3 is turned to 135 degrees.
  GetNode().SetLocalAngle(static_cast<float>(index) * kDegreesPerSector);
}

void WheelOfFortuneItem::ShowAsJackpot(std::string caption) {
  icon->GetNode().SetSize(jackpotIconSize);
  counter->text = std::move(caption);
  counter->color = jackpotTextColor;
}

}  // namespace ember
