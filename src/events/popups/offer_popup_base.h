/// The base of the popups of offers. Its purchase button takes the offer that this popup shows, once for each showing:
/// a press reaches no other popup, and a second press grants nothing more.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "events/popups/event_popup_base.h"

namespace ember {

class CalendarOfferHandler;
class UiButton;

class OfferPopupBase : public EventPopupBase {
 public:
  static constexpr std::string_view DEFAULT_TITLE_KEY = "Local/default_offers_title_key";

  Ref<UiButton> purchaseButton;

  /// Empty for an empty key; the default title for a key without a text.
  std::string GetOfferTitle(std::string_view key) const;
  /// Grants the offer through its behaviour, which then succeeds, and closes the popup. Once for each showing.
  void OfferWasBought();

  void Describe(Fields& fields) override;

 protected:
  /// Reports the view of an offer, and whether it opened by itself.
  void OnOpenAction() override;
  void DoEnable() override;
  void OnDisableAction() override;

  /// The offer entry of the event shown; null when it is none.
  std::shared_ptr<CalendarOfferHandler> GetOffer() const;

 private:
  void OnPurchasePressed();

  bool _isBought = false;
};

}  // namespace ember
