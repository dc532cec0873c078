/*
 * Plays the same actions twice, first on the headless platform and then with xdotool in a real SDL
 * window on an Xvfb display, and compares the controls as one line of text. The headless half runs
 * in the fixture's engine. InWindow then quits that engine and builds a second one, so the
 * expected text has to be taken before it is called.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/strings.h"
#include "engine/engine_types.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/main_loop.h"
#include "support/child_process.h"
#include "support/engine_test.h"
#include "support/eventually.h"
#include "support/scoped_variable.h"

namespace ember {
namespace {

/// The window fills the virtual screen, so the two have the same coordinates.
constexpr Vec2i kSize{1280, 720};

// Places in the scene "controls", from the top left corner as the mouse has them.
constexpr Vec2i kOpen{640, 160};
constexpr Vec2i kName{640, 293};
constexpr Vec2i kSliderStart{450, 427};
constexpr Vec2i kSliderEnd{740, 427};
constexpr Vec2i kSwitch{640, 560};

// Turns a mouse place, whose y grows downwards, into a display position whose y grows upwards, at
// the middle of the pixel. For example, {640, 160} becomes (640.5, 559.5), as 720 - 1 - 160 is
// 559.
Vec2 OnDisplay(Vec2i mouse) { return Vec2(mouse.x, kSize.y - 1 - mouse.y) + 0.5f; }

bool IsDialogueOpen() { return Scenes().FindNode("Dialogue") != nullptr; }

std::string StateOfControls() {
  return fmt::format("name {}, slider {:.4f}, switch {}", Scenes().FindFirst<UiTextInput>()->text,
                     Scenes().FindFirst<UiSlider>()->value, Scenes().FindFirst<UiToggle>()->isOn);
}

/// Closing a window unloads the GL driver, and the leak checker would report what only the driver's globals point to.
void KeepLibrariesLoaded() {
  // RTLD_NOLOAD finds only libraries that are loaded already, so this has to run after the window
  // has brought in its driver. The handles stay open on purpose.
  for (const link_map* library = _r_debug.r_map; library; library = library->l_next) {
    ::dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

class WindowTest : public EngineTest {
 protected:
  std::string PlayHeadless() {
    platform.display.size = kSize;
    LoadScene("controls");
    Tick();
    Tap(OnDisplay(kName));
    Type("Ann");
    Drag(OnDisplay(kSliderStart), OnDisplay(kSliderEnd));
    Tap(OnDisplay(kSwitch));
    Tap(OnDisplay(kOpen));
    EXPECT_TRUE(IsDialogueOpen());
    return StateOfControls();
  }

  /// Ends the headless run and plays a scene in a real window on a virtual screen.
  void InWindow(const std::string& scene, const std::function<void(MainLoop&)>& play) {
    Quit();
    ChildProcess server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x720x24"});
    // Xvfb picks a free display number and writes it with a line end once it is ready; waiting for
    // the line end also ensures that the number is complete.
    ASSERT_TRUE(Eventually([&] { return server.Output().ends_with('\n'); })) << server.ErrorOutput();
    // SDL reads these variables when it starts, so they are set before the platform is made. Being
    // declared earlier, they and the server also outlive the loop, the engine and the window.
    const ScopedVariable display("DISPLAY", fmt::format(":{}", Trim(server.Output())).c_str());
    const ScopedVariable video("SDL_VIDEODRIVER", "x11");
    const ScopedVariable audio("SDL_AUDIODRIVER", "dummy");

    DesktopPlatform desktop({.title = "Test", .size = kSize}, settings.contentUrl);
    KeepLibrariesLoaded();
    Engine engine(desktop, settings);
    RegisterEngineTypes(Service<TypeRegistry>());
    MainLoop loop(desktop, engine);
    Scenes().Load(scene);
    ASSERT_TRUE(Eventually([&] { return loop.RunOnce() && Scenes().Find(scene); }));

    play(loop);

    engine.RequestQuit();
    EXPECT_FALSE(loop.RunOnce());
  }

  /// Runs the game while the mouse and the keyboard do `actions`, until `isDone`.
  static void Operate(MainLoop& loop, const std::string& actions, const std::function<bool()>& isDone) {
    // The tool runs beside the loop, which has to keep turning to receive its input. Splitting at
    // each space means that no single argument can contain one.
    ChildProcess hands(Split("xdotool " + actions, ' '));
    EXPECT_TRUE(Eventually([&] { return loop.RunOnce() && isDone(); })) << actions;
    EXPECT_EQ(hands.Wait(), 0) << hands.ErrorOutput();
  }

  static std::string MoveTo(Vec2i place) { return fmt::format("mousemove {} {}", place.x, place.y); }
};

TEST_F(WindowTest, RealMouseAndKeysEndInTheSameStateAsHeadlessOnes) {
  const std::string headless = PlayHeadless();
  // The literal keeps two runs that both did nothing from passing as equal.
  ASSERT_EQ(headless, "name Ann, slider 0.7513, switch true");

  InWindow("controls", [&](MainLoop& loop) {
    // Keys go to the focused field, so typing waits until the click has given it the focus.
    Operate(loop, MoveTo(kName) + " click 1", [] { return UiTextInput::Focused() != nullptr; });
    Operate(loop, "type Ann", [] { return Scenes().FindFirst<UiTextInput>()->text.size() == 3; });
    Operate(loop,
            fmt::format("{} mousedown 1 {} mouseup 1 {} click 1 {} click 1", MoveTo(kSliderStart), MoveTo(kSliderEnd),
                        MoveTo(kSwitch), MoveTo(kOpen)),
            IsDialogueOpen);
    EXPECT_EQ(StateOfControls(), headless);
  });
}

TEST_F(WindowTest, AKitPopupEndsInTheSameStateInAWindow) {
  constexpr Vec2i kOpenPopup{1120, 660};
  constexpr Vec2i kPopupSwitch{495, 467};
  // The popup's switch is at its final place only when the opening animation is over, so both runs
  // wait for full scale before they press it.
  const auto isSettled = [] {
    const Node* frame = Scenes().FindNode("Popup/Frame");
    return frame && frame->Parent()->Require<TimelineDirector>().Time() > 0.3 && frame->LocalScale().x == 1;
  };
  platform.display.size = kSize;
  LoadScene("showcase");
  Tap(OnDisplay(kOpenPopup));
  Wait(1);
  ASSERT_TRUE(isSettled());
  Tap(OnDisplay(kPopupSwitch));
  const std::string headless = StateOfControls();

  InWindow("showcase", [&](MainLoop& loop) {
    Operate(loop, MoveTo(kOpenPopup) + " click 1", isSettled);
    Operate(loop, MoveTo(kPopupSwitch) + " click 1", [] { return Scenes().FindFirst<UiToggle>()->isOn; });
    EXPECT_EQ(StateOfControls(), headless);
  });
}

}  // namespace
}  // namespace ember
