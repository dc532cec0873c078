/*
 * Creates bubbles on the interface canvas, fills them with a text or an icon and wraps the text.
 * SetUpBubble goes by the text alone to choose between the two, and SplitText wraps within the
 * limits of _wrapLineDescription, which can come from scene data. Each bubble owns a scheduler
 * that is built with a reference back to it.
 */
#include "town/characters/bubbles/speech_bubble.h"

#include <sstream>

#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/audio/sound_emitter.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout/layout_group.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_parameters.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

/// In characters, not bytes, so that a Cyrillic line is as long as a Latin one.
int LengthOf(const std::string& text) {
  // Skips UTF-8 continuation bytes, which have the form 10xxxxxx. "Да" is the four bytes D0 94 D0
  // B0, and only the two D0 count, so its length is 2.
  return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; std::getline(stream, word, WrapLineDescription::Space);) {
    // Spaces in a row yield empty pieces, which are dropped. A line break already in the text does
    // not split and stays inside its word.
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

void WrapLineDescription::Describe(Fields& fields) {
  fields("maxWordCoutPerLine", maxWordCoutPerLine);
  fields("maxCharCoutPerLine", maxCharCoutPerLine);
}

SpeechBubble::SpeechBubble() : _scheduler(std::make_unique<SpeechBubbleScheduler>(*this)) {}

// Defined here because the unique pointer needs the complete scheduler type to delete it, and the
// header only declares that type.
SpeechBubble::~SpeechBubble() = default;

SpeechBubble& SpeechBubble::Spawn(Contexts& contexts) {
  Node& interfaceNode = contexts.gameUI.uICanvas().value->GetNode();
  const Canvas* root = Canvas::RootOf(interfaceNode);
  // Without a root canvas the interface node itself becomes the parent.
  Node& parent = root ? root->GetNode() : interfaceNode;
  Node& bubble = contexts.characters.characterParameters().value->SpeechBubblePrefab.Instantiate(&parent);
  bubble.SetSiblingIndex(0);
  return bubble.Require<SpeechBubble>();
}

void SpeechBubble::SetUpBubble(const SpeechBubbleInfo& current) {
  const bool isIcon = current.Text.empty();
  if (isIcon && Icon) Icon->sprite = current.Icon;
  if (!isIcon && Text) Text->text = SplitText(current.Text);
  // The same bubble shows texts and icons in turn, so both parts are switched each time to clear
  // away the previous kind.
  if (Text) Text->GetNode().SetActive(!isIcon);
  // Switches the parent, so that the frame disappears along with the icon.
  if (Icon && Icon->GetNode().Parent()) Icon->GetNode().Parent()->SetActive(isIcon);
  if (!isIcon && audioSource) audioSource->Play();
}

std::string SpeechBubble::SplitText(const std::string& text) const {
  std::string wrapped;
  std::string line;
  int wordsInLine = 0;
  for (const std::string& word : WordsOf(text)) {
    line += word;
    line += WrapLineDescription::Space;
    ++wordsInLine;
    // The line already holds the word and its space, and the word's length is added once more.
    // With a limit of 20, "Good morning " gives 13 + 7 = 20 and stays open, while "Good afternoon
    // " gives 15 + 9 = 24 and is closed.
    const bool isTooLong = LengthOf(line) + LengthOf(word) > _wrapLineDescription.maxCharCoutPerLine;
    // The count is at least 1 here, so a word limit of 0 or less never matches and length alone
    // breaks the lines.
    if (isTooLong || wordsInLine == _wrapLineDescription.maxWordCoutPerLine) {
      wrapped += line;
      wrapped += WrapLineDescription::LineBreak;
      line.clear();
      wordsInLine = 0;
    }
  }
  // The remainder is empty when the last word closed a line, and the result then ends in a line
  // break.
  return wrapped + line;
}

void SpeechBubble::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Director", Director);
  fields("ShowAnimation", ShowAnimation);
  fields("HideAnimation", HideAnimation);
  fields("ContentMargin", ContentMargin);
  fields("_wrapLineDescription", _wrapLineDescription);
  fields("Text", Text);
  fields("Icon", Icon);
  fields("BubbleCanvas", BubbleCanvas);
  fields("SpeechBubblePanelTransform", SpeechBubblePanelTransform);
  fields("BigBubble", BigBubble);
  fields("SmallBubble", SmallBubble);
  fields("audioSource", audioSource);
}

void SpeechBubble::OnCreate() {
  if (BubbleCanvas) BubbleCanvas->SetLocalScale(1);
  if (LayoutGroup* body = SpeechBubblePanelTransform ? SpeechBubblePanelTransform->Get<LayoutGroup>() : nullptr) {
    // The margin is applied once, on creation, and goes to all four sides.
    body->padding = {ContentMargin, ContentMargin, ContentMargin, ContentMargin};
  }
}

}  // namespace ember
