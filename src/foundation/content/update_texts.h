/// The updater's words. It runs before the scene roots are injected, so it looks for the texts in the loaded scenes.
#pragma once

#include <string>

#include "engine/scene/scene_manager.h"
#include "foundation/text/localization_wrapper.h"

namespace ember {

/// The key itself when no scene has texts.
inline std::string UpdateText(const std::string& key, const std::string& category) {
  LocalizationWrapper* texts = Scenes().FindFirst<LocalizationWrapper>();
  return texts ? texts->GetText(key, category) : key;
}

}  // namespace ember
