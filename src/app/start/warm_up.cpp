/*
 * Puts a throwaway question to the filter at the start, and again whenever the language handler is
 * called.
 */
#include "app/start/warm_up.h"

#include "engine/assets/localization.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_fields.h"
#include "ui/settings/profanity_filter.h"

namespace ember {

// The answer is dropped, since only the filter's work in finding it is wanted.
void WarmUp::WarmUpFor(const std::string& /*language*/) { _filter->ContainsBadWord("sometext"); }

void WarmUp::LanguageChangeHandler() { WarmUpFor(ToLower(Service<Localization>().Language().name)); }

void WarmUp::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_filter", _filter);
  fields.Action("LanguageChangeHandler", this, &WarmUp::LanguageChangeHandler);
}

}  // namespace ember
