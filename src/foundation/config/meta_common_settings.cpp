/*
 * Pairs the video task's numbers with their data names, nested from the settings through the
 * common data to the task, without checking their ranges.
 */
#include "foundation/config/meta_common_settings.h"

#include "engine/data/field_types.h"

namespace ember {

void ADWatchTaskData::Describe(Fields& fields) {
  fields("CooldownMinutes", CooldownMinutes);
  fields("MaxTimes", MaxTimes);
  fields("CoinsReward", CoinsReward);
  fields("MinLevel", MinLevel);
}

void MetaCommonData::Describe(Fields& fields) { fields("AdWatchTaskData", AdWatchTaskData); }

void MetaCommonSettings::Describe(Fields& fields) { fields("_metaCommonData", _metaCommonData); }

}  // namespace ember
