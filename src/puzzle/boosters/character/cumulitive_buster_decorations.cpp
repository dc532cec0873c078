/*
 * Counts destroyed chips of the booster's colour into the session, and turns the session's change
 * event into a moving bar, a counter text and effects. The level start runs
 * `InitCumulitiveBooster`, which settles the charge amount and lets `Apply` show or hide the
 * panel. The later ready event runs `CreateCumulitiveBooster`, which starts the counting only if
 * `Apply` has found a character controller, so the two must come in that order. `Changed` sets
 * goals for the bar and `OnFixedStep` eases towards them. The end of the level pipeline takes the
 * counting subscriptions off again.
 */
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/assets/preferences.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/boosters/boosters_editor_data.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"
#include "puzzle/boosters/character/cumulitive_booster.h"
#include "puzzle/boosters/match3_targets.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "puzzle/ui/layout/field_scaler.h"

namespace ember {
namespace {

constexpr const char* kCountFormat = "{}/{}";
/// Below this the bar counts as arrived.
constexpr float kArrivedDistance = 0.01f;

}  // namespace

void CumulitiveBusterDecorations::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("Character", Character);
  fields("ProgressSlider", ProgressSlider);
  fields("ProgressBarIcon", ProgressBarIcon);
  fields("ProgressBar", ProgressBar);
  fields("ProgressBarFiller", ProgressBarFiller);
  fields("ProgressBarFillEffect", ProgressBarFillEffect);
  fields("BoosterFullEffect", BoosterFullEffect);
  fields("ProgressText", ProgressText);
  fields("CharacterUI", CharacterUI);
  fields("Targets", Targets);
  fields("percentForBooster", percentForBooster);
  fields("_fillingSpeed", _fillingSpeed);
  fields("_progressBarMin", _progressBarMin);
  fields("_progressBarMax", _progressBarMax);
}

void CumulitiveBusterDecorations::OnCreate() {
  Match3Root::OnCreate();
  // `Apply` overwrites the working bar ends with scaled ones at each level, so the designed ends
  // are kept apart. With a scale of 1.5, an end of 164 becomes 246 at every level; scaling the
  // working value again would give 369 at the second.
  _unscaledMin = _progressBarMin;
  _unscaledMax = _progressBarMax;
  Project::OnLevelStart->Add(this, &CumulitiveBusterDecorations::InitCumulitiveBooster);
  // Counting waits for the ready event, by which time the level start has chosen the figure. The
  // record's switch is checked here again because the booster object can exist while the level
  // leaves it off.
  Project::LevelReady->Add(this, [this] {
    const SessionInfo* session = Current();
    if (session && session->GetLevelDesign().hasCumulitiveBooster) CreateCumulitiveBooster();
  });
}

// The figure's holder follows this component's own state, so switching the panel off takes the
// character off the screen with it.
void CumulitiveBusterDecorations::OnEnable() {
  if (Character) Character->SetActive(true);
}

void CumulitiveBusterDecorations::OnDisable() {
  if (Character) Character->SetActive(false);
}

// The level's start.

void CumulitiveBusterDecorations::InitCumulitiveBooster() {
  SessionInfo* session = Current();
  if (!session) return;
  // Runs before the default amount is filled in and before `Apply`: a charge from the editor is
  // then kept if it is not 0, and the bar's step is worked out from it.
  ApplyEditorSetUp(*session);
  // Subscribed before the count is set to 0 below, so that a change raised by that reset reaches
  // `Changed` and clears the bar.
  session->CumulitiveBonuseKilledChipsChanged.Add(this, &CumulitiveBusterDecorations::Changed);
  LevelDesign& record = *LevelAssistant().Current;
  CumulitiveBooster* booster = session->CumulitiveBooster.Get();
  // An amount of 0 in the record means that the level sets none, and the booster's own amount is
  // written into the record, where `Apply` reads it.
  if (booster && record.CumulitiveAmount == 0) record.CumulitiveAmount = booster->Amount;
  Apply(booster, record.hasCumulitiveBooster);
  Reaction::ClearCumulativeBoosterUser();
  Reaction::OnCumulativeBoosterFeel->Add(this, &CumulitiveBusterDecorations::CumulitiveBoosterFeel);
  session->SetCumulitiveBonuseKilledChips(0);
}

// A designer trying a level out may give its character booster another charge and colour.
void CumulitiveBusterDecorations::ApplyEditorSetUp(SessionInfo& session) {
  const Preferences& prefs = Prefs();
  const std::string file = Paths::EditorMatch3Boosters();
  CumulitiveBooster* booster = session.CumulitiveBooster.Get();
  // The editor's values count only while a target level is set and the integer stored under the
  // file's own path is not 0. Otherwise the level keeps its own charge and colour.
  if (!booster || !prefs.HasKey(Paths::TargetLevelPrefKey) || prefs.GetInt(file) == 0) return;
  const BoostersEditorData setUp = Extensions::Load(file, BoostersEditorData{});
  for (const CumulitiveBoosterEditorParams& entry : setUp.CumulitiveBoostersParams.Boosters) {
    // Entries are matched by the name of the booster's node, and the first match ends the search.
    // Without a match nothing changes.
    if (entry.Name != booster->GetNode().name) continue;
    LevelAssistant().Current->CumulitiveAmount = entry.Amount;
    booster->Color = static_cast<ItemColor>(entry.Color);
    return;
  }
}

// Forgets the controller before its node is destroyed, so that `CharacterController` is empty
// until `Apply` finds a new one. The other methods take an empty controller to mean that there is
// no figure.
void CumulitiveBusterDecorations::DropCharacter() {
  CharacterController = nullptr;
  if (!Character) return;
  for (Node* child : Character->Children()) child->Destroy();
}

// Builds the panel for one level. The old figure goes first on every path, so a level without a
// booster doesn't keep the previous level's character, and a level with one doesn't show two.
void CumulitiveBusterDecorations::Apply(CumulitiveBooster* booster, bool boosterTurnedOn) {
  DropCharacter();
  const bool hasFigure = booster && booster->BusterDecorationDesc.Character;
  if (!booster || !boosterTurnedOn || !hasFigure) {
    if (CharacterUI) CharacterUI->SetActive(false);
    if (ProgressBar) ProgressBar->SetActive(false);
    if (Targets) Targets->ActiveBooster(false);
    return;
  }
  const BusterDecorationDesc& look = booster->BusterDecorationDesc;
  if (Character) {
    Node& figure = look.Character.Root().Instantiate(Character.Get());
    CharacterController = figure.GetInChildren<CumulativeBoosterCharacterController>(Among::All);
  }
  // A figure that cannot hand the object over would hold every charge up: the level has no character booster.
  if (!CharacterController) {
    // Calls itself once with no booster, which takes the hiding branch above and also destroys the
    // figure that was just made.
    Apply(nullptr, false);
    return;
  }
  if (CharacterUI) CharacterUI->SetActive(true);
  if (ProgressBar) ProgressBar->SetActive(true);
  if (ProgressBarIcon && look.Icon) ProgressBarIcon->sprite = look.Icon;
  if (ProgressBarFiller) ProgressBarFiller->color = look.PanelColor;
  // The bar's ends are in local units, so they are stretched by the width factor of the scaler
  // found under the full effect. Without an effect or a scaler the factor is 1.
  const FieldScaler* scaler = BoosterFullEffect ? BoosterFullEffect->GetNode().GetInChildren<FieldScaler>() : nullptr;
  const float scale = scaler ? scaler->GetWidthScaleFactor() : 1;
  _progressBarMin = _unscaledMin * scale;
  _progressBarMax = _unscaledMax * scale;
  const int amount = LevelAssistant().Current->CumulitiveAmount;
  // The way that the fill effect moves for each chip. The bar is taken to run from minus the
  // maximum to the maximum, so its length is twice the maximum: with 164 and an amount of 20 the
  // step is 328 / 20 = 16.4. An amount of 0 gives 0 instead of a division by zero.
  _fillStep = amount > 0 ? 2 * _progressBarMax / static_cast<float>(amount) : 0;
  if (Targets) Targets->ActiveBooster(true);
}

void CumulitiveBusterDecorations::CreateCumulitiveBooster() {
  SessionInfo* session = Current();
  CumulitiveBooster* booster = session ? session->CumulitiveBooster.Get() : nullptr;
  // Switched on without a booster, or without a figure: the panel stays hidden and nothing is counted.
  if (!booster || !CharacterController) return;
  _isCounting = true;
  // Remembers the booster that the events are bound to, so that `ReleaseCumulitiveBooster` removes
  // the same target even if the session has another one by then.
  _counted = booster;
  Project::OnSlotContentPrepareToDestroy->Add(this, &CumulitiveBusterDecorations::OnSlotContentKill);
  Project::OnMovesCheck->Add(this, &CumulitiveBusterDecorations::MovesCheckHandler);
  Project::OnGoodMoveMade->Add(this, &CumulitiveBusterDecorations::GoodMoveMadeHandler);
  Project::OnAllTargetsIsReached->Add(this, &CumulitiveBusterDecorations::AllTargetsReachedHandler);
  Project::OnBonusTimeStart->Add(this, &CumulitiveBusterDecorations::BonusTimeStartHandler);
  Project::OnLevelPipelineComplete->Add(this, &CumulitiveBusterDecorations::PipelineEndedHandler);
  CharacterController->OnAppearObjectAnimation.Add(booster, &CumulitiveBooster::CreateBooster);
}

// Undoes `CreateCumulitiveBooster` handler by handler, so a subscription added there needs its
// removal here. The flag makes a second call, or a call in a level that never counted, do nothing.
void CumulitiveBusterDecorations::ReleaseCumulitiveBooster() {
  if (!_isCounting) return;
  _isCounting = false;
  Project::OnSlotContentPrepareToDestroy->Remove(this, &CumulitiveBusterDecorations::OnSlotContentKill);
  Project::OnMovesCheck->Remove(this, &CumulitiveBusterDecorations::MovesCheckHandler);
  Project::OnGoodMoveMade->Remove(this, &CumulitiveBusterDecorations::GoodMoveMadeHandler);
  Project::OnAllTargetsIsReached->Remove(this, &CumulitiveBusterDecorations::AllTargetsReachedHandler);
  Project::OnBonusTimeStart->Remove(this, &CumulitiveBusterDecorations::BonusTimeStartHandler);
  Project::OnLevelPipelineComplete->Remove(this, &CumulitiveBusterDecorations::PipelineEndedHandler);
  if (CharacterController && _counted) {
    CharacterController->OnAppearObjectAnimation.Remove(_counted.Get(), &CumulitiveBooster::CreateBooster);
  }
  // Cleared last, since the removal above still needs the booster as its target.
  _counted = nullptr;
}

// Counting.

void CumulitiveBusterDecorations::OnSlotContentKill(ASlotContent& content) {
  SessionInfo* session = Current();
  if (!session || !_counted) return;
  // Only chips without a bomb charge the booster; other contents and bomb chips are passed over
  // whatever their colour.
  if (!AsChip(&content) || content.Bomb()) return;
  const IColored* colored = content.Colored();
  if (!colored || colored->Color() != _counted->Color) return;
  // The panel isn't touched here. The new count goes to the session, whose change event leads to
  // `Changed`.
  session->SetCumulitiveBonuseKilledChips(session->CumulitiveBonuseKilledChips() + 1);
}

// Takes the new count and the full charge. A count of 0 resets everything at once; any other count
// only sets goals that `OnFixedStep` then approaches.
void CumulitiveBusterDecorations::Changed(int current, int all) {
  if (ProgressSlider) ProgressSlider->maxValue = static_cast<float>(all);
  if (current == 0) {
    if (BoosterFullEffect) {
      BoosterFullEffect->Stop();
      BoosterFullEffect->Clear();
      BoosterFullEffect->GetNode().SetActive(false);
    }
    // The goal, the slider and the effect are all put at the start together, and the fixed step is
    // switched off, so an unfinished fill can't pull the bar up again after a reset.
    _currentInnerBarValue = 0;
    if (ProgressSlider) ProgressSlider->value = 0;
    PlaceFillEffect(_progressBarMin);
    _currentInnerEffectPosition = _progressBarMin;
    ShowCount(0, static_cast<float>(all));
    _fillingBar = false;
    SetWantsPhase(TickPhase::FixedStep, false);
    // Lets the next charge announce the booster again.
    boosterApear = false;
    return;
  }
  if (current >= all) {
    if (BoosterFullEffect) {
      BoosterFullEffect->GetNode().SetActive(true);
      BoosterFullEffect->Play();
    }
    // Chips beyond the full charge are not shown: 23 of 20 reads as 20/20.
    current = all;
  }
  // A total of 0 counts as full, which also avoids dividing by zero.
  const float share = all > 0 ? static_cast<float>(current) / static_cast<float>(all) : 1;
  // The share must be above the threshold, not equal to it: with 0.7 and a total of 20, 14 chips
  // raise nothing and the 15th raises the event. `boosterApear` keeps it to once per charge.
  if (!boosterApear && share > percentForBooster) {
    boosterApear = true;
    OnBoosterAppear->Raise();
  }
  _currentInnerBarValue = static_cast<float>(current);
  _fillingBar = true;
  SetWantsPhase(TickPhase::FixedStep, true);
  // The effect starts at the negative end and moves one step per chip. With a step of 16.4 and a
  // maximum of 164, 5 chips give -82 and 10 give 0, the middle. The cap holds it at the bar's end.
  _currentInnerEffectPosition = std::min(_progressBarMax, _fillStep * static_cast<float>(current) - _progressBarMax);
}

void CumulitiveBusterDecorations::OnFixedStep() {
  if (!_fillingBar) {
    SetWantsPhase(TickPhase::FixedStep, false);
    return;
  }
  // Each step covers a fixed part of the distance that is left. At a speed of 5 and a delta of
  // 0.02 the factor is 0.1, so a bar going from 0 to 10 reaches 1 and then 1.9. The cap at 1 keeps
  // a long step from overshooting.
  const float factor = std::min(1.0f, GameTime::Delta() * _fillingSpeed);
  // Without a slider the value starts at its goal, so the fill ends after this one step.
  float value = ProgressSlider ? ProgressSlider->value : _currentInnerBarValue;
  value += (_currentInnerBarValue - value) * factor;
  // Easing alone would only creep closer, so a value near enough is set to the goal exactly. The
  // comparison that ends the fill at the bottom relies on this.
  if (std::abs(_currentInnerBarValue - value) < kArrivedDistance) value = _currentInnerBarValue;
  if (ProgressSlider) ProgressSlider->value = value;
  if (ProgressBarFillEffect) {
    const float x = ProgressBarFillEffect->LocalPosition().x;
    PlaceFillEffect(x + (_currentInnerEffectPosition - x) * factor);
  }
  // The text shows the goal and not the eased value, so the number jumps while the bar glides.
  ShowCount(_currentInnerBarValue, ProgressSlider ? ProgressSlider->maxValue : _currentInnerBarValue);
  // Only the flag is cleared here; the next step sees it and gives up the fixed step phase.
  if (value == _currentInnerBarValue) _fillingBar = false;
}

void CumulitiveBusterDecorations::ShowCount(float current, float all) {
  if (!ProgressText) return;
  // Called at every step while the bar fills, mostly with the numbers that it already shows.
  fmt::memory_buffer count;
  fmt::format_to(std::back_inserter(count), kCountFormat, static_cast<int>(std::lround(current)),
                 static_cast<int>(std::lround(all)));
  const std::string_view shown(count.data(), count.size());
  // The text is compared with the formatted buffer first, so the widget is written to only when
  // the number has changed.
  if (ProgressText->text != shown) ProgressText->text = shown;
}

void CumulitiveBusterDecorations::PlaceFillEffect(float x) {
  if (ProgressBarFillEffect) ProgressBarFillEffect->SetLocalPosition({x, 0, 0});
}

// The character's moods.

void CumulitiveBusterDecorations::MovesCheckHandler(int moves) {
  constexpr int kMovesLeftToCheer = 5;
  // Equality makes the character clap when exactly 5 moves are reported, not at every count below
  // that.
  if (moves == kMovesLeftToCheer && CharacterController) CharacterController->SetClapsState();
}

void CumulitiveBusterDecorations::GoodMoveMadeHandler() {
  if (CharacterController) CharacterController->SetClapsState();
}

void CumulitiveBusterDecorations::AllTargetsReachedHandler() {
  if (CharacterController) CharacterController->SetClapsState();
}

void CumulitiveBusterDecorations::CumulitiveBoosterFeel() {
  const SessionInfo* session = Current();
  // Feeds the analytics count only; uses that come after bonus time has started are left out.
  if (session && !session->Rule().IsBonusTimeStarted()) ++Match3InfoAnalytics::Get()._cumulitiveBoosterCount;
}

// From here the bar stands still. `OnSlotContentKill` stays subscribed until the pipeline ends, so
// the session's count can still rise without the panel following it.
void CumulitiveBusterDecorations::BonusTimeStartHandler() {
  if (SessionInfo* session = Current()) {
    session->CumulitiveBonuseKilledChipsChanged.Remove(this, &CumulitiveBusterDecorations::Changed);
  }
}

}  // namespace ember
