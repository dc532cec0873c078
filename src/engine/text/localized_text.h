/// Keeps the label of its node showing the text of a key in the present language. While it is disabled, the label is
/// free for other texts.
#pragma once

#include <string>

#include "engine/assets/localization.h"
#include "engine/scene/behaviour.h"

namespace ember {

class LocalizedText final : public Behaviour {
 public:
  const TextKey& Key() const { return _key; }
  void SetKey(std::string term);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override { Show(); }
  void Show();

  TextKey _key;
};

}  // namespace ember
