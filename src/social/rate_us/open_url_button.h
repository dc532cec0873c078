/// A button that opens the first address written in the text below it: a word that begins with "https://", "http://"
/// or "mailto:".
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace ember {

class UiButton;

class OpenUrlButton final : public Behaviour {
 public:
  Ref<UiButton> button;

  void OpenURL();
  /// The first address in a text, or empty.
  static std::string FirstLink(std::string_view text);

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ember
