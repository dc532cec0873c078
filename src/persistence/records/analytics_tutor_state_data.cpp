/*
 * Remembers step numbers in a list that is searched from the front, and adds a step only if the
 * search does not find it.
 */
#include "persistence/records/analytics_tutor_state_data.h"

#include <algorithm>

#include "engine/data/field_types.h"

namespace ember {

bool AnalyticsTutorStateData::IsCompleted(int stepNumber) const {
  return std::ranges::find(_compeletedSteps, stepNumber) != _compeletedSteps.end();
}

void AnalyticsTutorStateData::MarkComplete(int stepNumber) {
  if (!IsCompleted(stepNumber)) _compeletedSteps.push_back(stepNumber);
}

void AnalyticsTutorStateData::Describe(Fields& fields) { fields("_compeletedSteps", _compeletedSteps); }

}  // namespace ember
