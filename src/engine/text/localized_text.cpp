/*
 * Writes the translation of a key into its node's `TextBlock` when the key or the language changes
 * or the component is enabled.
 */
#include "engine/text/localized_text.h"

#include "engine/scene/scene_fields.h"
#include "engine/text/text_block.h"

namespace ember {

void LocalizedText::SetKey(std::string term) {
  _key = {std::move(term)};
  Show();
}

void LocalizedText::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("key", _key);
}

void LocalizedText::OnCreate() { Service<Localization>().languageChanged.Add(this, &LocalizedText::Show); }

void LocalizedText::Show() {
  // What changes while it is not running is caught up by `OnEnable`.
  if (IsRunning() && _key) GetNode().Require<TextBlock>().text = _key.Text();
}

}  // namespace ember
