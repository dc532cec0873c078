/// The hand-written list of popups, from which the two popup registries fill themselves. A popup's unique name is that
/// of its template's file, and its class is whichever `BasePopup` the template's root carries.
#pragma once

#include <memory>
#include <string>

#include "foundation/registries/listing.h"

namespace ember {

class BasePopup;

enum class PopupType { Default, Events };

struct PopupProperty {
  std::string uniqueName;
  /// The template's name.
  std::string popup;
  PopupType type = PopupType::Default;

  static ListingColumns<PopupProperty> ListedAs() {
    return {ResourceKind::Template, &PopupProperty::uniqueName, &PopupProperty::popup};
  }
  void Describe(Fields& fields);
};

class PopupsManager final : public DataAsset {
 public:
  Listing<PopupProperty> AssetsPopups;

  /// A blank view of the popup's class, found without building its template. Throws `DataError` when there is none.
  std::unique_ptr<BasePopup> MakeSample(const PopupProperty& property) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
