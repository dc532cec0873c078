/// The boosters with which a designer tries out a level, read from the file "EditorMatch3Boosters". The game never
/// writes it.
#pragma once

#include <string>
#include <vector>

namespace ember {

class Fields;

struct BoosterEditorParams {
  std::string Name;
  int Amount = 0;
  bool IsUnlocked = false;

  void Describe(Fields& fields);
};

struct CumulitiveBoosterEditorParams : BoosterEditorParams {
  int Color = 0;

  void Describe(Fields& fields);
};

struct BoosterEditorParamsList {
  std::vector<BoosterEditorParams> Boosters;

  void Describe(Fields& fields);
};

struct CumulitiveBoosterEditorParamsList {
  std::vector<CumulitiveBoosterEditorParams> Boosters;

  void Describe(Fields& fields);
};

struct BoostersEditorData {
  CumulitiveBoosterEditorParamsList CumulitiveBoostersParams;
  BoosterEditorParamsList BoostersParams;

  void Describe(Fields& fields);
};

}  // namespace ember
