/// Knows the classes of all configured popups.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class PopupsDecompose;
class PopupsEventsDecompose;

class PopupFactory final : public InjectableBehavour {
 public:
  AssetRef<PopupsDecompose> PopupsConfig;
  AssetRef<PopupsEventsDecompose> PopupsEventsConfig;

  /// The game's, and then those of live events.
  std::vector<std::string> GetNames() const;
  std::vector<std::string> PopupNames() const { return GetNames(); }

  void Describe(Fields& fields) override;

 private:
  /// Only one may ever be injected.
  void OnInject() override;
};

}  // namespace ember
