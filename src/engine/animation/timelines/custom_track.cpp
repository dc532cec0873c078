/*
 * Lists the fields that custom clips and tracks share, under their names in data.
 */
#include "engine/animation/timelines/custom_track.h"

#include "engine/data/field_types.h"

namespace ember {

void CustomClip::Describe(Fields& fields) {
  fields("at", at);
  fields("length", length);
}

void CustomTrack::Describe(Fields& fields) { fields("clips", clips); }

}  // namespace ember
