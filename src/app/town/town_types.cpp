/*
 * Enters the town's behaviours, assets and timeline types in the registry it is given, the night
 * types through a function of their own. A new type that data is to name has to be added to one of
 * these lists.
 */
#include "app/town/town_types.h"

#include "app/town/building_description.h"
#include "app/town/ground/ground_band.h"
#include "app/town/ground/ground_fill.h"
#include "app/town/ground/ground_scatter.h"
#include "app/town/ground/ground_shape.h"
#include "app/town/helpers/automatic_sprite_renderer_resorter.h"
#include "app/town/helpers/iso_authoring.h"
#include "app/town/helpers/vfx_helper.h"
#include "app/town/night/night_types.h"
#include "app/town/night_manager.h"
#include "app/town/objects/building_effect_controller.h"
#include "app/town/objects/object_click_view.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object_manager.h"
#include "app/town/objects/view_instance.h"
#include "app/town/timeline_additional.h"
#include "app/town/timelines/replace_scene_object_state_track.h"
#include "app/town/timelines/timeline_manager.h"
#include "app/town/world.h"

namespace ember {

void RegisterTownTypes(TypeRegistry& types) {
  RegisterNightTypes(types);
  types.Add<BuildingDescriptionCollectionAsset, NightManager>();
  // The object manager itself is not listed, because its view holds it as a member and describes
  // it as a field.
  types.Add<World, Land, SceneObjectManagerView, ObjectView, LocalPoint, ObjectClickView, BuildingEntityLink>();
  // The building and point views stand beside their base because they have fields of their own for
  // data to fill, such as InstallDirector or CanSit.
  types.Add<ViewInstance, BuildingViewInstance, PointViewInstance, BuildingEffectController>();
  types.Add<GroundShape, GroundFill, GroundBand, GroundWall, GroundScatter>();
  // Data names both the track and its clips by type, so both are listed. The mixer is not: the
  // track makes it in code.
  types.Add<TimelineManagerView, TimelineAdditional, ReplaceSceneObjectStateTrack, ReplaceSceneObjectStateClip>();
  types.Add<AutomaticSpriteRendererResorter, VfxHelper, IsoWaterQuad, IsoWorld3DCopy>();
}

}  // namespace ember
