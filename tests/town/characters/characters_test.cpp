/*
 * Builds the small stage that the character tests share and moves it on by frames. The constructor
 * sets up the contexts, the interface canvas and the systems, in that order, and then spawns
 * Nessa. Spawning loads the figure from a JSON template and ties its parts to a new entity, which
 * the systems then work on. The test's own frame loop runs those systems, so waiting for a request
 * means running frames until its flag is set.
 */
#include "characters_test.h"

#include "app/input/touch_systems.h"
#include "app/town/objects/object_view.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/feature.h"
#include "engine/iso/iso_object.h"
#include "engine/widgets/canvas.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/bubbles/sync_speech_bubble_system.h"
#include "town/characters/character_description.h"
#include "town/characters/character_parameters.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/systems/character_view_systems.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

/// The figure's parts, as a character template has them; a skin has the same parts below its own node.
constexpr const char* kCharacter = R"({"nodes": [{"name": "{id}",
  "behaviours": {
    "IsoObject": {}, "ObjectView": {}, "TimelineDirector": {},
    "CharacterViewInstance": {"Animator": "Figure", "SyncRotationTransform": "Figure", "Director": ".",
      "HandBone": "Figure/HandR", "HandBoneLeft": "Figure/HandL", "ThumbBone": "Figure/ThumbR",
      "MiddleFingerBone": "Figure/MiddleR", "MiddleFingerBoneLeft": "Figure/MiddleL", "HeadBone": "Figure/Head",
      "Pivot": "Figure", "HeadRotationOffset": [0, 0, 20]},
    "BonesOrientationFixer": {"middleFingerLPosition": [0.1, 0.2, 0], "PivotPosition": [0, 0.5, 0]},
    "SkinChooser": {"goSkin": ["Summer", "Winter"]}},
  "children": [
    {"name": "Figure", "behaviours": {"StateAnimator": {}},
     "children": [{"name": "HandR"}, {"name": "HandL"}, {"name": "ThumbR"}, {"name": "MiddleR"}, {"name": "MiddleL"},
                  {"name": "Head"}]},
    {"name": "shadow"},
    {"name": "Summer", "active": false, "behaviours": {"CharacterViewInstance": {"Animator": "Figure"}},
     "children": [{"name": "Figure", "behaviours": {"StateAnimator": {}}}]},
    {"name": "Winter", "active": false,
     "behaviours": {"CharacterViewInstance": {"Animator": "Figure", "HandBone": "Figure/Mitten"}},
     "children": [{"name": "Figure", "behaviours": {"StateAnimator": {}}, "children": [{"name": "Mitten"}]}]}]}]})";

// Only the first "{id}" is replaced, which is enough because the template has just one, as the
// name of its root. In a text without it, find() gives npos and replace() throws
// std::out_of_range.
std::string Replaced(std::string text, const std::string& id) {
  text.replace(text.find("{id}"), 4, id);
  return text;
}

}  // namespace

// The order matters: the canvas must be in its context before Nessa is spawned, because her bubble
// is hung below it, and her entity is created when the systems are already initialized.
CharactersTest::CharactersTest() {
  // The timeline lasts half a second and turns the head to 10 and back to 0. Spawn() refers to it
  // by the same path without the extension.
  AddResource("timelines/test/wave.json",
              R"({"$type": "TimelineAsset", "length": 0.5, "tracks": {"Head:angle": [[0, 0], [0.25, 10], [0.5, 0]]}})");
  InjectConfiguration();
  contexts().characters.Init();

  ui = &Node::Create("Interface");
  ui->Add<Canvas>();
  contexts().gameUI.ReplaceUICanvas(&ui->Add<UICanvas>());

  _systems = std::make_unique<Feature>("Characters and actions");
  _systems->Add<ProcessTick>(contexts());
  _systems->Add<SyncPositionSystem>(contexts());
  _systems->Add<SyncRotationSystem>(contexts());
  _systems->Add<SwitchWalkAnimationSystem>(contexts());
  _systems->Add<SwitchSitAnimationSystem>(contexts());
  _systems->Add<RotateCharacterAlongPathSystem>(contexts());
  _systems->Add<DestroyCharacterSystem>(contexts());
  _systems->Add(AIHelper::CreateAISystems(contexts()));
  // Added after the AI systems and the position sync, so the bubble's system follows both in the
  // list.
  _systems->Add<SyncSpeechBubbleSystem>(contexts());
  _systems->Add<LookToCameraSystem>(contexts());
  _systems->Initialize();

  nessa = Spawn("nessa", {1, 1, 0});
}

CharactersEntity& CharactersTest::Spawn(const std::string& id, Vec3 place) {
  // Loaded additively, so a further character joins the scene of the earlier ones instead of
  // replacing it. The id becomes the name of the root node.
  Node& node = *LoadSceneText(Replaced(kCharacter, id), LoadMode::Additive).Roots()[0];
  IsoObject& iso = node.Require<IsoObject>();
  iso.SetPosition(place);

  auto description = std::make_shared<CharacterDescription>();
  description->Id = id;
  description->Animations = {AssetRef<TimelineAsset>("timelines/test/wave")};
  // The description is moved into the entity here, so it has to be filled in before this line. The
  // view and the bubble added below are what ViewOf() and BubbleOf() dereference.
  CharactersEntity& character = contexts().characters.Create(std::move(description));
  character.AddIsoObjectReference(&iso);
  character.AddObjectView(&node.Require<ObjectView>());
  character.AddCharacterView(&node.Require<CharacterViewInstance>());
  character.AddSpeechBubble(&SpeechBubble::Spawn(contexts()));
  return character;
}

void CharactersTest::Frame(int count) {
  for (int frame = 0; frame < count; ++frame) {
    // Systems run first, then their cleanup, then the engine. What the systems change is thus seen
    // by the engine in the same frame, while what the engine's tick changes reaches them in the
    // next one.
    _systems->Execute();
    _systems->Cleanup();
    Tick();
  }
}

bool CharactersTest::FinishWithin(const Ref<AIEntity>& request, double limitSeconds) {
  // The limit is turned into frames at 60 a second, so 5 seconds are at most 300 frames. The flag
  // is looked at before each frame, so a request that is already finished costs none. The
  // reference becomes empty when the entity is gone, which ends the loop and counts as not
  // finished.
  for (int frame = 0; frame < limitSeconds * 60 && request && !request->isFinished(); ++frame) Frame();
  return request && request->isFinished();
}

CharacterViewInstance& CharactersTest::ViewOf(const CharactersEntity& character) const {
  return *character.characterView().value;
}

SpeechBubble& CharactersTest::BubbleOf(const CharactersEntity& character) const {
  return *character.speechBubble().value;
}

}  // namespace ember
