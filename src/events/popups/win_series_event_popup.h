/// The popup of a win series: a character who cheers the more the longer the series, a bar in segments up to the wins
/// so far, and one plate for each step, lit at the step reached.
#pragma once

#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "events/popups/event_popup_base.h"

namespace ember {

struct MiniEventData;
class UiImage;
class UiSlider;
class WinSeriesRewardElement;

class WinSeriesEventPopup final : public EventPopupBase {
 public:
  Ref<UiImage> character;
  /// One for each step.
  std::vector<SpriteRef> characterSprites;
  Ref<UiSlider> progressSlider;
  /// The bar's value at each step's mark, from the start.
  std::vector<float> progressBarValues;
  /// One for each step.
  std::vector<Ref<WinSeriesRewardElement>> rewardElements;

  /// Where the bar stands for the wins so far: from the mark of the step reached, the share of the way to the next
  /// mark is the wins beyond that step over the next step's threshold.
  /// `Grade` must be the index of a mark.
  static float SliderValue(const MiniEventData& data, const std::vector<float>& marks);

  /// Closes the popup and goes on to the next level.
  void OnStartMatchThree() { PlayNextLevel(); }

  /// Also lists the action "OnStartMatchThree".
  void Describe(Fields& fields) override;

 protected:
  void OnOpenAction() override;

 private:
  void UpdateInterface(const MiniEventData& data);
};

}  // namespace ember
