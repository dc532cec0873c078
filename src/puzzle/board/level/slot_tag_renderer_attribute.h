/// What a level's authoring view draws on a cell for each kind of content: a symbol in a colour on a background, in
/// the order of the tags' priorities, when the content's kind says it shows. A content class takes a tag by being
/// registered with one, and says when it shows by a static `bool IsTagVisible(const SlotSettings&)`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "engine/core/type_name.h"

namespace ember {

struct SlotSettings;

enum class ConsoleColor {
  Black,
  DarkBlue,
  DarkGreen,
  DarkCyan,
  DarkRed,
  DarkMagenta,
  DarkYellow,
  Gray,
  DarkGray,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Yellow,
  White
};

class SlotTagRendererAttribute final {
 public:
  static constexpr std::string_view conditionMethodName = "IsTagVisible";

  using VisibilityTest = std::function<bool(const SlotSettings&)>;

  SlotTagRendererAttribute(char16_t symbol, ConsoleColor symbolColor, ConsoleColor backgroundColor, int priority);

  /// Fully transparent for a value that is no console colour.
  static Rgba GetColor(ConsoleColor consoleColor);

  /// Takes the visibility test of `Content`, when it has one.
  template <class Content>
  void InitializeMethod() {
    if constexpr (requires(const SlotSettings& cell) {
                    { Content::IsTagVisible(cell) } -> std::same_as<bool>;
                  }) {
      conditionMethod = [](const SlotSettings& cell) { return Content::IsTagVisible(cell); };
    } else {
      conditionMethod = nullptr;
    }
  }

  int GetPriority() const { return priority; }
  char16_t GetSymbol() const { return symbol; }
  Rgba GetSymbolColor() const { return color; }
  Rgba GetBackgroundColor() const { return background; }
  /// False without a visibility test.
  bool Condition(const SlotSettings& cell) const { return conditionMethod && conditionMethod(cell); }

  /// Gives a content class its tag.
  template <class Content>
  static void Register(SlotTagRendererAttribute attribute) {
    attribute.InitializeMethod<Content>();
    Registered().emplace_back(TypeName<Content>(), std::move(attribute));
  }
  /// Every tagged class by name with its tag, lowest priority first.
  static std::vector<std::pair<std::string, SlotTagRendererAttribute>> Extract();

  Rgba background;
  Rgba color;
  VisibilityTest conditionMethod;
  int priority = 0;
  char16_t symbol = 0;

 private:
  static std::vector<std::pair<std::string, SlotTagRendererAttribute>>& Registered();
};

}  // namespace ember
