/// Uses the filter of bad words once on the start screen, so that the name popup does not have to wait for its list.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class ProfanityFilter;

class WarmUp final : public Behaviour {
 public:
  /// One list serves every language.
  void WarmUpFor(const std::string& language);
  void LanguageChangeHandler();

  void Describe(Fields& fields) override;

 private:
  void OnStart() override { LanguageChangeHandler(); }

  AssetRef<ProfanityFilter> _filter;
};

}  // namespace ember
