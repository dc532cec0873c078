// The small behaviours that the town's scenes are dressed with.
#include "app/town/helpers/automatic_sprite_renderer_resorter.h"
#include "app/town/helpers/iso_authoring.h"
#include "app/town/helpers/vfx_helper.h"
#include "app/town/objects/building_effect_controller.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TownHelpers : public GameTest {};

TEST_F(TownHelpers, SpritesLowerOnTheScreenAreDrawnLater) {
  Node& group = Node::Create("Stall");
  group.Add<AutomaticSpriteRendererResorter>();
  std::vector<SpriteRenderer*> sprites;
  // The heights 2, 5 and 3 get the orders 2, 0 and 1: the highest is drawn first, the lowest last.
  for (const float y : {2.0f, 5.0f, 3.0f}) {
    Node& node = Node::Create("Crate", &group);
    node.SetPosition({0, y, 0});
    sprites.push_back(&node.Add<SpriteRenderer>());
  }
  // An inactive sprite keeps its place in the count. Were it passed over, the crate at height 2
  // would get order 1 and not 2.
  sprites[2]->GetNode().SetActive(false);
  Tick();
  EXPECT_EQ(sprites[0]->sortingOrder, 2);
  EXPECT_EQ(sprites[1]->sortingOrder, 0);
  EXPECT_EQ(sprites[2]->sortingOrder, 1);

  // At height 1 this crate is now the lowest, and a single tick has to bring the new order without
  // any call.
  sprites[1]->GetNode().SetPosition({0, 1, 0});
  Tick();
  EXPECT_EQ(sprites[1]->sortingOrder, 2);
}

TEST_F(TownHelpers, AnEffectStartsAgainAfterItsPauseOrAsSoonAsItStops) {
  // The node sleeps until every field is set, so that neither the emitter nor its helper starts
  // with default values. The returned reference stays valid as long as the node lives.
  const auto makeEffect = [](float duration) -> ParticleEmitter& {
    Node& node = Node::Create("Fountain");
    node.SetActive(false);
    auto& particles = node.Add<ParticleEmitter>();
    particles.autoplay = false;
    particles.duration = duration;
    particles.bursts = {{0, 3}};
    particles.recipe.lifetime = {0.2f, 0.2f};
    node.Add<VfxHelper>().repeatDuration = 2;
    node.SetActive(true);
    return particles;
  };
  const ParticleEmitter& brief = makeEffect(0.3f);
  const ParticleEmitter& long_ = makeEffect(3);

  // Both effects begin after the pause of 2 seconds. The brief one is over at about 2.5, its 0.3
  // seconds and the 0.2 that its particles live, and starts again at about 4.
  Wait(1.9);
  EXPECT_FALSE(brief.IsPlaying() || long_.IsPlaying());
  Wait(0.2);
  EXPECT_GT(brief.ParticleCount(), 0);
  EXPECT_GT(long_.ParticleCount(), 0);
  Wait(0.5);
  EXPECT_FALSE(brief.IsPlaying());
  Wait(1.5);
  EXPECT_GT(brief.ParticleCount(), 0);
  // At 4.1 seconds the long effect is still within its 3 seconds, though its only burst has died
  // out, so the pause alone doesn't restart it. It ends at about 5 and starts at once, which the
  // last check sees at 5.2.
  EXPECT_TRUE(long_.IsPlaying() && long_.ParticleCount() == 0);
  Wait(1.1);
  EXPECT_GT(long_.ParticleCount(), 0);
}

TEST_F(TownHelpers, ABuildingPlaysTheEffectsThatItHasAndLogsTheOthers) {
  Node& building = Node::Create("Stall");
  auto& controller = building.Add<BuildingEffectController>();
  Node& dust = Node::Create("Dust", &building);
  dust.SetActive(false);
  auto& puff = dust.Add<ParticleEmitter>();
  puff.autoplay = false;
  puff.bursts = {{0, 3}};
  dust.SetActive(true);
  // A list of one entry: effect 1 is the entry at index 0.
  controller.effects = {Ref<ParticleEmitter>(&puff)};
  std::vector<std::string> warnings;
  // Declared after the warnings, so it is destroyed before them, and the listener never writes to
  // a vector that has gone.
  Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });

  // Past the end of the list, before its start, and a number that names no effect at all.
  for (const Effects effect : {Effects::Leaves, Effects::None, static_cast<Effects>(9)}) {
    EXPECT_NO_THROW(controller.PlayEffect(effect));
  }
  EXPECT_FALSE(puff.IsPlaying());
  EXPECT_THAT(warnings,
              ElementsAre(HasSubstr("has no effect 2"), HasSubstr("has no effect 0"), HasSubstr("has no effect 9")));

  controller.PlayEffect(Effects::Dust);
  EXPECT_TRUE(puff.IsPlaying());
}

TEST_F(TownHelpers, WaterLiesOnTheGroundAndPlacementsAreNamedBelowTheirWorld) {
  Node& world = Node::Create("Iso");
  world.Add<IsoWorld>();
  Node& pond = Node::Create("Pond", &world);
  pond.Add<MeshRenderer>();
  // The quad writes its mesh into the MeshRenderer of the same node, so that one is added first.
  // It lies around the node's origin: a width of 2 and a height of 1 reach from (-1, -0.5) to (1,
  // 0.5) on the ground.
  auto& quad = pond.Add<IsoWaterQuad>();
  quad.Width = 2;
  quad.Height = 1;
  quad.IsoMesh();
  const TriangleMesh& mesh = pond.Require<MeshRenderer>().mesh;
  const Mat4 ground = IsoWorld::ProjectionAt(pond).Matrix();
  EXPECT_EQ(mesh.vertices.at(0), Vec2(ground * Vec4(-1, -0.5f, 0, 0)));
  EXPECT_EQ(mesh.vertices.at(3), Vec2(ground * Vec4(1, 0.5f, 0, 0)));
  // Vertices 0 and 3 are opposite corners, and the two triangles share the edge between 1 and 2.
  EXPECT_THAT(mesh.triangles, ElementsAre(0, 2, 1, 2, 3, 1));

  Node& lamp = Node::Create("Lamp", &Node::Create("Street", &world));
  IsoWorld3DCopy copy;
  copy.World = world.Require<IsoWorld>();
  // The world's own name "Iso" is left out of the path, and an object outside the world gets just
  // its own name.
  EXPECT_EQ(copy.MakeName(lamp.Add<IsoObject>()), "Street/Lamp");
  EXPECT_EQ(copy.MakeName(pond.Add<IsoObject>()), "Pond");
  EXPECT_EQ(copy.MakeName(Node::Create("Stray").Add<IsoObject>()), "Stray");
}

}  // namespace
}  // namespace ember
