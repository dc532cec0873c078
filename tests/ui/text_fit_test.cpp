// Every text fits its label in every language: the labels of each shipped popup as it opens, and the lines of the
// story, of the characters' reactions and of the levels' lessons in the labels that show them. The lines that
// characters say also stay up long enough to be read, and each speaker is done before the story goes on.
#include <algorithm>
#include <functional>
#include <regex>

#include "engine/assets/asset_pack.h"
#include "engine/assets/localization.h"
#include "engine/data/json.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "platform/host/locations.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"
#include "support/game/popup_test.h"
#include "town/characters/bubbles/speech_bubble.h"

namespace ember {
namespace {

/// Where a line comes from: a field of the story's steps and the characters' reactions, or the token of a line in a
/// level's lesson.
enum class LineSource { Steps, Lessons };

/// Where the story's texts show: the field of a task or an action that names a text, the template that shows it (or
/// the popup) and the label in it.
struct StoryLabel {
  std::string_view field;
  std::string_view templateName;
  std::string_view label;
  bool isPopup = false;
  LineSource source = LineSource::Steps;
};

constexpr StoryLabel kStoryLabels[] = {
    {"TitleId", "ui/quests/task_row", "Card/Title"},
    {"DescriptionId", "ui/quests/task_row", "Card/Description/Text"},
    {"LocalizationKey", "characters/bubbles/speech_bubble", "Canvas/Body/Text"},
    {"PhraseId", "comics/comics_page", "Frame/Speech/Phrase"},
    {"Message", "ui/story/message_fade", "Out/Content/Text"},
    {"textId", "BigRewardWindow", "Frame/Ribbon/Title", true},
    {"text_token", "puzzle/tutorial/speech_bubble", "Box/Text", false, LineSource::Lessons},
};

/// The folders whose steps name the lines that characters say: the days of the story and the reactions.
constexpr std::string_view kStepFolders[] = {"Configuration/Quests", "config/reactions"};

/// Calls `visit` with each field and its text, at every depth.
void VisitTexts(const Json& json, const std::function<void(std::string_view, const std::string&)>& visit) {
  if (json.IsArray()) {
    for (const Json& item : json.AsArray()) VisitTexts(item, visit);
  } else if (json.IsObject()) {
    for (const auto& [key, value] : json.AsObject()) {
      if (value.IsString()) visit(key, value.AsString());
      VisitTexts(value, visit);
    }
  }
}

/// Letters a player reads in a second, slowly enough for a child.
constexpr double kLettersPerSecond = 15;

std::size_t LetterCount(const std::string& text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

const std::string* TypeOf(const Json& step) {
  const Json* type = step.IsObject() ? step.Find("$type") : nullptr;
  return type && type->IsString() ? &type->AsString() : nullptr;
}

bool IsA(const Json& step, std::string_view type) {
  const std::string* name = TypeOf(step);
  return name && *name == type;
}

/// Calls `visit` with every list of steps that play one after the other, at every depth.
void VisitSequences(const Json& json, const std::function<void(const Json::Array&)>& visit) {
  if (json.IsArray()) {
    visit(json.AsArray());
    for (const Json& item : json.AsArray()) VisitSequences(item, visit);
  } else if (json.IsObject()) {
    const Json* parallel = IsA(json, "QuestCompositeAction") ? json.Find("IsParallel") : nullptr;
    const bool isParallel = parallel && parallel->IsBool() && parallel->AsBool();
    for (const auto& [key, value] : json.AsObject()) {
      if (isParallel && value.IsArray()) {
        for (const Json& item : value.AsArray()) VisitSequences(item, visit);
      } else {
        VisitSequences(value, visit);
      }
    }
  }
}

/// The character's own steps of a story step that plays a character.
const Json::Array* CharacterSteps(const Json& step) {
  if (!IsA(step, "PlayCharacterAction")) return nullptr;
  const Json* action = step.Find("Action");
  const Json* steps = action && action->IsObject() ? action->Find("Actions") : nullptr;
  return steps && steps->IsArray() ? &steps->AsArray() : nullptr;
}

class TextsFit : public PopupTest {
 public:
  TextsFit() {
    for (const std::string& folder : TestResourceFolders()) std::erase(settings.resourceFolders, folder);
    Restart();
    StartInterface();
  }

  static int LanguageCount() { return static_cast<int>(Service<Localization>().Languages().size()); }
  static std::string LanguageCode() { return Service<Localization>().Language().code; }

  /// The keys that the story's days and the reactions name in one of the fields.
  static std::set<std::string> StoryKeys(std::string_view field) {
    std::set<std::string> keys;
    for (const std::string_view folder : kStepFolders) {
      for (const std::string& path : BuiltInAssets().ListFiles(folder)) {
        if (!path.ends_with(".json")) continue;
        VisitTexts(BuiltInAssets().ReadJson(path), [&](std::string_view key, const std::string& text) {
          if (key == field && !text.empty()) keys.insert(text);
        });
      }
    }
    return keys;
  }

  /// The whole terms of the lines that the levels' lessons say, from the `text_token` of each of their steps.
  static std::set<std::string> LessonTerms() {
    static const std::regex token(R"re(text_token="([^"]+)")re");
    std::set<std::string> terms;
    for (const std::string& path : BuiltInAssets().ListFiles("Level_Assets")) {
      if (!path.ends_with(".json")) continue;
      VisitTexts(BuiltInAssets().ReadJson(path), [&](std::string_view, const std::string& text) {
        for (auto match = std::sregex_iterator(text.begin(), text.end(), token); match != std::sregex_iterator();
             ++match) {
          terms.insert(fmt::format("{}/{}", SpeechBubbleMatch3::kTextCategory, (*match)[1].str()));
        }
      });
    }
    return terms;
  }

  /// Calls `visit` with the path of each day of the story and its steps.
  static void VisitDays(const std::function<void(const std::string&, const Json&)>& visit) {
    for (const std::string& path : BuiltInAssets().ListFiles("Configuration/Quests")) {
      if (path.ends_with(".json")) visit(path, BuiltInAssets().ReadJson(path));
    }
  }

  /// Whether the laid-out text of a label lies within the frame's rectangle.
  static bool InsideFrame(const UiText& label, const Node& frame) {
    constexpr float kSlack = 4;
    const Rect box = label.GetNode().LocalRect();
    const Rect& bounds = label.Layout().bounds;
    const Rect& area = frame.LocalRect();
    // The layout counts from the box's upper left corner, with y up.
    for (const Vec2& corner : {bounds.min, bounds.max}) {
      const Vec3 local = frame.ToLocal(label.GetNode().ToWorld(Vec3(box.min.x + corner.x, box.max.y + corner.y, 0)));
      if (local.x < area.min.x - kSlack || local.x > area.max.x + kSlack || local.y < area.min.y - kSlack ||
          local.y > area.max.y + kSlack) {
        return false;
      }
    }
    return true;
  }

  /// A label that only one state of the popup shows is woken for a moment, so that its text is laid out too. On a
  /// paper `frame` under a ribbon, no text may reach past the paper, however wide its label; the ribbon's title
  /// stands above it.
  void ExpectFitsWhenWoken(const UiText& label, const Node* frame) {
    const Node* ribbon = frame ? frame->Find("Ribbon") : nullptr;
    std::vector<Node*> woken;
    for (Node* node = &label.GetNode(); node && !node->IsActive(); node = node->Parent()) {
      if (!node->IsActiveSelf()) woken.push_back(node);
    }
    for (auto node = woken.rbegin(); node != woken.rend(); ++node) (*node)->SetActive(true);
    if (!woken.empty()) Tick();
    EXPECT_FALSE(label.Overflows()) << LanguageCode() << " " << label.GetNode().Path() << ": " << label.text;
    if (ribbon && label.GetNode().IsInside(*frame) && !label.GetNode().IsInside(*ribbon) &&
        !label.PlainText().empty()) {
      EXPECT_TRUE(InsideFrame(label, *frame))
          << LanguageCode() << " " << label.GetNode().Path() << " reaches past the frame: " << label.text;
    }
    for (Node* node : woken) node->SetActive(false);
  }

  /// The popups that ship, by name.
  static std::vector<std::string> PopupNames() {
    std::vector<std::string> names;
    for (const std::string_view folder : {"templates/popups", "templates/events/popups"}) {
      for (const std::string& path : BuiltInAssets().ListFiles(folder)) {
        if (!path.ends_with(".json")) continue;
        const std::size_t slash = path.rfind('/');
        names.push_back(path.substr(slash + 1, path.size() - slash - 1 - 5));
      }
    }
    return names;
  }
};

TEST_F(TextsFit, InEveryPopupAsItOpens) {
  const std::vector<std::string> popups = PopupNames();
  ASSERT_GT(popups.size(), 30U);
  for (int language = 0; language < LanguageCount(); ++language) {
    Service<Localization>().SetLanguage(language);
    for (const std::string& name : popups) {
      BasePopup& popup = Open(name);
      for (const UiText* label : popup.GetNode().GetAllInChildren<UiText>()) {
        EXPECT_FALSE(label->Overflows()) << LanguageCode() << " " << label->GetNode().Path() << ": " << label->text;
      }
      const Node* frame = popup.GetNode().Find("Frame");
      for (const UiText* label : popup.GetNode().GetAllInChildren<UiText>(Among::All)) {
        ExpectFitsWhenWoken(*label, frame);
      }
      Close(name);
    }
  }
  TakeErrors();
}

TEST_F(TextsFit, TheStorysLinesInTheirLabels) {
  for (const StoryLabel& place : kStoryLabels) {
    const std::set<std::string> keys = place.source == LineSource::Lessons ? LessonTerms() : StoryKeys(place.field);
    ASSERT_FALSE(keys.empty()) << "the story names no " << place.field;
    Node& shown = place.isPopup ? Open(place.templateName).GetNode()
                                : TemplateRef<Node>(std::string(place.templateName)).Instantiate(&UiRoot());
    shown.SetActive(true);
    for (Node* node = &shown.At(place.label); node != &shown; node = node->Parent()) node->SetActive(true);
    UiText& label = shown.At(place.label).Require<UiText>();
    const SpeechBubble* bubble = shown.Get<SpeechBubble>();
    for (int language = 0; language < LanguageCount(); ++language) {
      Service<Localization>().SetLanguage(language);
      for (const std::string& key : keys) {
        const std::string term =
            key.find('/') == std::string::npos ? std::string(LocalizationWrapper::KeyPrefix) + key : key;
        const std::string text = TextKey{term}.Text();
        label.text = bubble ? bubble->SplitText(text) : text;
        Tick();
        EXPECT_FALSE(label.Overflows()) << LanguageCode() << " " << place.templateName << " " << key << ": " << text;
      }
    }
    if (place.isPopup) {
      Close(place.templateName);
    } else {
      shown.Destroy();
      Tick();
    }
  }
}

TEST_F(TextsFit, TheStorysLinesStayUpLongEnoughToBeRead) {
  int lines = 0;
  for (int language = 0; language < LanguageCount(); ++language) {
    Service<Localization>().SetLanguage(language);
    VisitDays([&](const std::string& path, const Json& day) {
      VisitSequences(day, [&](const Json::Array& steps) {
        for (const Json& step : steps) {
          if (!IsA(step, "ShowTextDescription")) continue;
          const std::string& key = step.At("LocalizationKey").AsString();
          const Json* delay = step.Find("Delay");
          const double seconds = delay ? delay->AsNumber() : 1;
          const std::string text = TextKey{std::string(LocalizationWrapper::KeyPrefix) + key}.Text();
          EXPECT_GE(seconds * kLettersPerSecond, static_cast<double>(LetterCount(text)))
              << LanguageCode() << " " << path << " " << key << " is up for " << seconds << " s: " << text;
          ++lines;
        }
      });
    });
  }
  EXPECT_GT(lines, 100);
}

TEST_F(TextsFit, EachSpeakerIsDoneBeforeTheStoryGoesOn) {
  VisitDays([](const std::string& path, const Json& day) {
    VisitSequences(day, [&](const Json::Array& steps) {
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const Json::Array* own = CharacterSteps(steps[i]);
        if (!own || own->empty()) continue;
        const bool speaks = std::ranges::any_of(*own, [](const Json& step) {
          return IsA(step, "ShowTextDescription") || IsA(step, "ShowIconDescription");
        });
        if (!speaks) continue;
        // The same character speaking again goes on in the same bubble.
        const std::string& who = steps[i].At("CharacterId").AsString();
        if (i + 1 < steps.size() && CharacterSteps(steps[i + 1]) && steps[i + 1].At("CharacterId").AsString() == who) {
          continue;
        }
        EXPECT_TRUE(IsA(own->back(), "HideBubbleDescription"))
            << path << ":" << steps[i].Line() << ": " << who << " is still speaking when the story goes on";
      }
    });
  });
}

}  // namespace
}  // namespace ember
