/// The daily bonus: a gift for each of seven days in a row, today's to be claimed.
///
/// It shows the week with the days already taken marked and today's framed. Its button draws today's gift and hands
/// it to the claim popup. Only the claim popup's claim ends the day (`DailyObtainedEvent`): the day is marked taken,
/// the week moves on by one day, after the seventh back to the first, and what waits for the claim is told.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "engine/graphics/sprite_ref.h"
#include "ui/popups/base_popup.h"

namespace ember {

class DailyBonusPopupItem;
class UiButton;

class DailyBonusPopup final : public BasePopup {
 public:
  /// Raised by the claim popup once it has credited today's gift.
  static inline RunLocal<Event<>> DailyObtainedEvent;

  std::vector<Ref<DailyBonusPopupItem>> dailyBonusItems;
  Ref<UiButton> claimButton;
  Rgba rewardTitleColor{1, 1, 1, 1};
  SpriteRef todayFrame;
  SpriteRef simpleFrame;

  void OnClaimClicked();
  void OpenRewardWindow();
  void OnDailyObtained();

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void DoEnable() override;
  void OnOpenAction() override;
  void DoDestroy() override;

  int Today() const;
  /// Frames today's cell and names today and tomorrow.
  void ShowDays();
  static void ShowTaken(DailyBonusPopupItem& item, int day, int today);

  static constexpr int _daysCount = 7;
};

}  // namespace ember
