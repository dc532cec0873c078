/*
 * Finds a praise entry by name in the session's level rule and plays it in a routine of its own:
 * the points first, then text, sound and clip together, ending when the clip does.
 */
#include "puzzle/rules/pipeline/feedback.h"

#include <algorithm>

#include "engine/animation/clips/clip_player.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/audio/audio_assistant.h"

namespace ember {
namespace {

/// The praise's clip in the component's player.
constexpr const char* kShowClip = "Show";

}  // namespace

void ScoreBonus::Describe(Fields& fields) {
  fields("name", name);
  fields("score", score);
  fields("clip", clip);
  fields("text", text);
  fields("id", id);
}

void Feedback::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("_animation", _animation);
  fields("_text", _text);
}

// Without a session nothing happens; when two entries share a name, the first in the list is
// taken.
void Feedback::Play(const std::string& scoreBonusName) {
  SessionInfo* session = Current();
  if (!session) return;
  const std::vector<ScoreBonus>& entries = session->Rule().ScoreBonus;
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const ScoreBonus& bonus) { return bonus.name == scoreBonusName; });
  if (entry != entries.end()) StartRoutine(Show(*entry));
}

bool Feedback::IsShowing() const { return _animation && _animation->IsPlaying(); }

Routine Feedback::Show(ScoreBonus entry) {
  // The points are added before the check below, so a praise that comes while another is showing
  // still scores, though its text and sound are dropped.
  Current()->AddScorePoint(entry.score);
  if (IsShowing()) co_return;
  if (_text) _text->text = entry.text;
  AudioAssistant::Shot(entry.clip);
  if (_animation) _animation->Play(kShowClip);
  co_await WaitWhile([this] { return IsShowing(); });
}

}  // namespace ember
