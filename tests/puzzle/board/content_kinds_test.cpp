/*
 * Compares the quick type queries on slot contents with dynamic_cast, which serves as the
 * reference. EveryKind builds a list of owned objects, and the test puts the same questions to
 * each of them through a base pointer. Only the kinds in that list are covered, so a new class
 * that the board tells apart by type belongs there as well.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/final_cast.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/features/blockers/chains.h"
#include "puzzle/features/blockers/crypt_cover.h"
#include "puzzle/features/blockers/curtain.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/blockers/lock_block.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/ingredient_chip.h"

namespace ember {
namespace {

// Owns one content and keeps the name of its concrete class for failure messages, since the base
// pointer no longer shows it.
struct Made {
  std::string name;
  std::unique_ptr<ASlotContent> content;
};

// The name comes from typeid, whose text depends on the compiler, so it is fit for messages but
// not for comparison.
template <class T>
Made Make() {
  return {typeid(T).name(), std::make_unique<T>()};
}

/// One of each layer and of the classes that the board tells apart by type, deep and shallow trees alike.
std::vector<Made> EveryKind() {
  std::vector<Made> made;
  made.push_back(Make<SimpleChip>());
  made.push_back(Make<StoneChip>());
  made.push_back(Make<Airplane>());
  made.push_back(Make<HorizontalBomb>());
  made.push_back(Make<RiddleBomb>());
  made.push_back(Make<FireflyChip>());
  made.push_back(Make<IngredientChip>());
  made.push_back(Make<LockBlock>());
  made.push_back(Make<Chains>());
  made.push_back(Make<JarOfJam>());
  made.push_back(Make<DoughChip>());
  made.push_back(Make<DoughSpawner>());
  made.push_back(Make<Curtain>());
  made.push_back(Make<CryptCover>());
  made.push_back(Make<Carpet>());
  made.push_back(Make<SlotGenerator>());
  made.push_back(Make<ACoin>());
  return made;
}

// Checks the mutable and the const form. A dynamic cast also accepts classes derived from T, so
// the two agree only as long as no listed kind derives from T without FinalCast accepting it too.
template <class T>
void ExpectFinalCastAgrees(ASlotContent& content, const std::string& name) {
  EXPECT_EQ(FinalCast<T>(&content), dynamic_cast<T*>(&content)) << name << " as " << typeid(T).name();
  const ASlotContent& constant = content;
  EXPECT_EQ(FinalCast<T>(&constant), dynamic_cast<const T*>(&constant)) << name;
}

TEST(ContentKinds, EveryQuickCastAnswersAsADynamicCast) {
  // The list is a temporary, but the range-for keeps it alive to the end of the loop, and with it
  // the raw pointers used inside.
  for (const auto& [name, content] : EveryKind()) {
    ASlotContent* raw = content.get();
    // A content of another layer must give null on both sides, so these lines check wrong
    // acceptance as well as wrong refusal.
    EXPECT_EQ(AsChip(raw), dynamic_cast<AChip*>(raw)) << name;
    EXPECT_EQ(AsBlock(raw), dynamic_cast<ABlock*>(raw)) << name;
    EXPECT_EQ(AsCover(raw), dynamic_cast<ACover*>(raw)) << name;
    EXPECT_EQ(AsModifier(raw), dynamic_cast<ASlotModifier*>(raw)) << name;
    // Asked twice: the second answer comes from what the first found.
    for (int ask = 0; ask < 2; ++ask) {
      // With several bases an interface can lie at another address than the object itself.
      // Comparing pointers therefore checks the address as well as the yes or no.
      EXPECT_EQ(raw->DefaultContent(), dynamic_cast<IDefaultSlotContent*>(raw)) << name;
      EXPECT_EQ(raw->NeedsSetup(), dynamic_cast<INeedToBeSetup*>(raw)) << name;
      EXPECT_EQ(raw->Bomb(), dynamic_cast<IBomb*>(raw)) << name;
      EXPECT_EQ(raw->Layered(), dynamic_cast<ILayered*>(raw)) << name;
    }
    ExpectFinalCastAgrees<SimpleChip>(*raw, name);
    ExpectFinalCastAgrees<StoneChip>(*raw, name);
    ExpectFinalCastAgrees<DoughChip>(*raw, name);
    ExpectFinalCastAgrees<DoughSpawner>(*raw, name);
    ExpectFinalCastAgrees<JarOfJam>(*raw, name);
    ExpectFinalCastAgrees<IngredientChip>(*raw, name);
  }
  // The casts give null a pointee type, which a bare nullptr lacks. Null in must give null out,
  // without a look at the object.
  EXPECT_EQ(AsChip(static_cast<ASlotContent*>(nullptr)), nullptr);
  EXPECT_EQ(FinalCast<SimpleChip>(static_cast<ASlotContent*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace ember
