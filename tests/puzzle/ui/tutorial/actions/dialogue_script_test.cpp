/*
 * Feeds lesson scripts to the dialogue's reader as text and checks which steps come out, with
 * which values, and what is left out. Most tests go through Read, which takes the same route as a
 * level's own setting: the script is stored in a level extension and the list of steps is read
 * from there. ReadOne narrows that to a single typed step. Other tests write a step back to XML,
 * run one, or ask for its summary.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/engine_log.h"
#include "puzzle/board/level/level_extension_info.h"
#include "puzzle/board/level/level_parameter.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/ui/tutorial/actions/action_delay.h"
#include "puzzle/ui/tutorial/actions/action_dialog.h"
#include "puzzle/ui/tutorial/actions/action_helper.h"
#include "puzzle/ui/tutorial/actions/action_info.h"
#include "puzzle/ui/tutorial/actions/action_limit_interaction.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class DialogueScript : public GameTest {
 public:
  static Dialogue::Actions Read(const std::string& script) {
    LevelExtensionInfo info;
    // The info starts out bare; GetActionParameter hands back the setting itself, so the
    // assignment puts the script where GetActionList looks for it.
    Dialogue::GetActionParameter(info).Text = script;
    return Dialogue::GetActionList(info);
  }

  static std::vector<std::string> Kinds(const Dialogue::Actions& actions) {
    std::vector<std::string> kinds;
    for (const auto& action : actions) kinds.push_back(action->ClassName());
    return kinds;
  }

  /// The one step of a script that holds only `element`, or null when it is left out.
  template <class T>
  static std::unique_ptr<T> ReadOne(const std::string& element) {
    Dialogue::Actions actions = Read("<dialogue>" + element + "</dialogue>");
    if (actions.empty()) return nullptr;
    EXPECT_EQ(actions.size(), 1u);
    auto* typed = dynamic_cast<T*>(actions.front().get());
    // The ASSERT macros need a function that returns void, so a wrong type is recorded here and
    // answered with null, which the callers check.
    EXPECT_NE(typed, nullptr) << element;
    if (!typed) return nullptr;
    // The cast has already succeeded on this pointer, so release() hands over a step that the new
    // owner is sure to hold; releasing before the check could leak it.
    return std::unique_ptr<T>(dynamic_cast<T*>(actions.front().release()));
  }

  /// Runs a step that does its work at once.
  static void RunAtOnce(ActionInfo& action) {
    // No frame runs between the calls, so this suits only steps that do not wait for time or for
    // the player.
    Routine logic = action.Logic();
    while (logic.Step()) {
    }
  }
};

TEST_F(DialogueScript, KeepsTheKnownStepsInTheirOrderAndLeavesOutTheRest) {
  std::vector<std::string> warnings;
  const Lifetime listening;
  // The handler writes to `warnings` by reference; that list is declared before `listening` and so
  // is destroyed after it.
  EngineLog::Written().Add(&listening, [&](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  // The root is called "any" on purpose: its name does not matter. Only its direct child elements
  // count as steps, so the inner ActionDelay of 3 does not appear.
  const Dialogue::Actions actions = Read(
      "<any><ActionDelay>2</ActionDelay><ActionFoo/>text<!-- note --><ActionFalling/>"
      "<ActionHelper slots=\"(1, 2)\"><ActionDelay>3</ActionDelay></ActionHelper></any>");
  EXPECT_EQ(Kinds(actions), (std::vector<std::string>{"ActionDelay", "ActionFalling", "ActionHelper"}))
      << "an unknown kind is skipped, and a step inside a step is not one of the script's";
  EXPECT_FLOAT_EQ(dynamic_cast<const ActionDelay&>(*actions[0]).duration, 2);
  // Exactly one warning is expected, so the loose text and the XML comment must be passed over
  // silently.
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("\"ActionFoo\" is left out")))
      << "a step of a kind that this build lacks is named in the log";
}

TEST_F(DialogueScript, AScriptThatDoesNotReadHasNoSteps) {
  // The second-last kind of damage matters most in practice: one wrong or missing closing tag
  // costs the whole script, even the complete ActionDelay in front of it.
  for (const char* script : {"", "   ", "<dialogue><ActionDelay>1</ActionDelay>", "not xml at all", "<a></b>"}) {
    EXPECT_TRUE(Read(script).empty()) << '"' << script << '"';
  }
  // Unlike the scripts above, this level has no actions setting at all, and reading it still has
  // to work.
  LevelExtensionInfo bare;
  EXPECT_TRUE(Dialogue::GetActionList(bare).empty());
  ASSERT_NE(bare.Parameter(Dialogue::kActionsParameter, false), nullptr) << "the missing setting is added, empty";
  EXPECT_EQ(bare.Parameter(Dialogue::kActionsParameter, false)->Text, "");
}

TEST_F(DialogueScript, AStepWithAValueThatDoesNotReadIsDroppedWholeAndTheOthersStay) {
  struct Case {
    std::string element;
    const char* why;
  };
  // Each element is well-formed XML of a known kind, so only its value can be the reason for the
  // drop. The first has a coordinate of 100,000 digits, which must end as a dropped step like the
  // rest.
  const Case dropped[] = {
      {"<ActionHelper slots=\"(" + std::string(100'000, '1') + ", 2)\"/>", "a cell too long to be one"},
      {"<ActionHighlightSlots slots=\"1,2\"/>", "a cell without parentheses"},
      {"<ActionHelper slots=\"(1, 2);\"/>", "a separator after the last cell"},
      {"<ActionHelper slots=\"(1, 2);(x, 3)\"/>", "a cell that is not numbers"},
      {"<ActionDelay/>", "a pause without its length"},
      {"<ActionDelay>soon</ActionDelay>", "a length that is no number"},
      {"<ActionDelay>1,5</ActionDelay>", "a decimal comma"},
      {"<ActionDialog indexBoosterUse=\"glove\"/>", "a booster that is no number"},
      {"<ActionDialog align=\"1.5\"/>", "a whole number with a fraction"},
      {"<ActionHelper delay=\"\"/>", "an empty number"},
  };
  for (const Case& bad : dropped) {
    // The bad step stands between two good ones, so losing a neighbour or stopping at the first
    // bad step would show.
    const Dialogue::Actions actions =
        Read("<dialogue><ActionFalling/>" + bad.element + "<ActionWaitNextMove/></dialogue>");
    EXPECT_EQ(Kinds(actions), (std::vector<std::string>{"ActionFalling", "ActionWaitNextMove"})) << bad.why;
  }
}

TEST_F(DialogueScript, ReadsCellsFlagsAndNumbersAsWritten) {
  // The x in the raw string's delimiter is needed: the cell list ends in a parenthesis followed by
  // a quote, which would close a plain raw string. Spaces after a comma and negative coordinates
  // are accepted.
  const auto helper = ReadOne<ActionHelper>(R"x(<ActionHelper slots="(1,2);(3,   4);(-1, 0)" delay="0.5"/>)x");
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->slots, (std::vector<Vec2i>{{1, 2}, {3, 4}, {-1, 0}}));
  EXPECT_FLOAT_EQ(helper->delay, 0.5f);

  const auto spoken = ReadOne<ActionDialog>(R"x(<ActionDialog focused="true" wait_swap="1" any_action="yes"/>)x");
  ASSERT_NE(spoken, nullptr);
  // The default is true, so false here proves that the written "true" was read and not merely
  // ignored.
  EXPECT_FALSE(spoken->is_focused) << "only \"1\" is true";
  EXPECT_TRUE(spoken->wait_swap);
  EXPECT_FALSE(spoken->any_action);
  const auto plain = ReadOne<ActionDialog>("<ActionDialog/>");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->is_focused) << "an absent flag keeps its default";
  EXPECT_TRUE(plain->disactive_black_per_hide);
  EXPECT_EQ(plain->typeBoosterUse, BoosterType::Unknown);
}

TEST_F(DialogueScript, ATalkStepWrittenAndReadBackIsTheSame) {
  ActionDialog written;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("dialogue");
  ActionInfo::ToXML(written, root);
  const pugi::xml_node element = root.first_child();
  EXPECT_STREQ(element.name(), "ActionDialog");
  // An untouched step writes its defaults out in full, flags as "1" or "0" and the unknown booster
  // as -1.
  EXPECT_STREQ(element.attribute("text_token").value(), "Some text");
  EXPECT_STREQ(element.attribute("focused").value(), "1");
  EXPECT_STREQ(element.attribute("indexBoosterUse").value(), "-1");
  EXPECT_STREQ(element.attribute("deltaY").value(), "0");
  EXPECT_STREQ(element.attribute("wait_swap").value(), "0");

  written.textToken = "glove_use";
  written.deltaY = 0.25f;
  written.typeBoosterUse = BoosterType::Glove;
  written.boosterClickSteps = 2;
  written.any_action = true;
  // The second parent is nested in the first only to give the new element a place of its own;
  // Parse is handed the step's element and not a script.
  pugi::xml_node second = root.append_child("dialogue");
  ActionInfo::ToXML(written, second);
  const std::unique_ptr<ActionInfo> read = ActionInfo::Parse(second.first_child());
  const auto* back = dynamic_cast<const ActionDialog*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->textToken, "glove_use");
  EXPECT_FLOAT_EQ(back->deltaY, 0.25f);
  EXPECT_EQ(back->typeBoosterUse, BoosterType::Glove);
  EXPECT_EQ(back->boosterClickSteps, 2);
  EXPECT_TRUE(back->any_action);
  // Never set above, so this default also has to survive the trip.
  EXPECT_TRUE(back->is_focused);
}

TEST_F(DialogueScript, ALimitStepSetsWhichCellsAnswer) {
  struct Case {
    const char* element;
    // Three meanings: no value lets every cell answer, an empty list lets none, and a filled list
    // lets only its own cells.
    std::optional<std::vector<Vec2i>> cells;
    const char* why;
  };
  const Case cases[] = {
      {R"x(<ActionLimitInteraction slots="(3, 4);(4, 4)"/>)x", std::vector<Vec2i>{{3, 4}, {4, 4}}, "the listed cells"},
      {"<ActionLimitInteraction/>", std::vector<Vec2i>{}, "no cell at all"},
      {R"x(<ActionLimitInteraction disable="1" slots="(3, 4)"/>)x", std::nullopt,
       "every cell again, whatever is listed"},
  };
  // Each round first sets a cell that no case expects, so a step that changed nothing would fail.
  // The setting is shared by all slots and is cleared after the loop, or the limit would outlast
  // this test.
  for (const Case& step : cases) {
    *Slot::interactive = std::vector<Vec2i>{{8, 8}};
    const auto limit = ReadOne<ActionLimitInteraction>(step.element);
    ASSERT_NE(limit, nullptr) << step.why;
    RunAtOnce(*limit);
    EXPECT_EQ(*Slot::interactive, step.cells) << step.why;
  }
  *Slot::interactive = std::nullopt;
}

TEST_F(DialogueScript, SummarisesAStepForTheAuthors) {
  const auto pause = ReadOne<ActionDelay>("<ActionDelay>1.5</ActionDelay>");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->GetDetails(), "1.50 sec.");
  // The base type is enough here, as the summary comes from a virtual call. The number after the x
  // counts the listed cells.
  const auto bomb = ReadOne<ActionInfo>(R"x(<ActionAddBomb prefabName="SimpleBomb" slots="(0, 0);(1, 0)"/>)x");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->GetDetails(), "SimpleBomb x2");
  // A missing bomb name does not drop the step, unlike a value that fails to read; the summary
  // shows "N/A" in its place.
  const auto nameless = ReadOne<ActionInfo>(R"x(<ActionAddBomb slots="(0, 0)"/>)x");
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->GetDetails(), "N/A x1");
}

}  // namespace
}  // namespace ember
