/// The tutorial steps that have been reported to analytics, so that none is reported twice.
#pragma once

#include <vector>

namespace ember {

class Fields;

class AnalyticsTutorStateData final {
 public:
  bool IsCompleted(int stepNumber) const;
  void MarkComplete(int stepNumber);

  void Describe(Fields& fields);

 private:
  std::vector<int> _compeletedSteps;
};

}  // namespace ember
