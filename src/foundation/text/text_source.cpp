/*
 * Replaces the table of texts with the one from a downloaded bundle, after the base class has done
 * its own overriding.
 */
#include "foundation/text/text_source.h"

#include "engine/assets/localization.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"

namespace ember {

void TextSource::OverrideCurrectValues() {
  BundleAssetWrapper::OverrideCurrectValues();
  // The bundle's own copy is overridden too, by itself.
  if (!OverrideInstance || OverrideInstance == this) return;
  try {
    std::shared_ptr<TextTable> table = TextTable::Load(*VersionAsset->CurrentAsset);
    // Thrown to the handler below, so an empty table is refused like an unreadable one and the
    // current table stays.
    if (table->Terms().empty()) throw DataError("the bundle has none");
    Service<Localization>().SetTable(std::move(table));
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("Downloaded texts were refused: {}", error.what()));
  }
}

}  // namespace ember
