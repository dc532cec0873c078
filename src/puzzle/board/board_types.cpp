/*
 * Hands the board's concrete classes to the type registry in one call, so that data can name them.
 * `ABlock`, declared in the same header as `ACoin`, is not among them: it leaves
 * `CanItContainChip` pure, so no instance of it can be made.
 */
#include "puzzle/board/board_types.h"

#include "engine/data/record.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/contents/wall_view.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/render/slot_renderer.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/runtime_data_grabber.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/utils/scene_helpers.h"

namespace ember {

void RegisterBoardTypes(TypeRegistry& types) {
  types.Add<Content, Project, RunTimeData, RuntimeDataGrabber>();
  types.Add<ACoin, Slot, SlotRenderer, StoneChip, WallView>();
  types.Add<ContentAnimator, ContentSound, NativeContentAnimator>();
  types.Add<ObjectTag, ReScaleTarget, SetSortingLayer>();
}

}  // namespace ember
