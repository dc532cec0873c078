/// A baked picture, by its name: "kit/panel". Its measures are known without a screen; its pixels are loaded when it is
/// first drawn. A handle is as cheap as a pointer and good for one run. In data it is the name, or null.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/fields.h"

namespace ember {

class AtlasPage;

/// Why a page is brought in before its first sight.
enum class Foresight {
  /// A sprite is painted where it does not show yet, such as one that fades in or grows from nothing. Such a sprite
  /// may stay unseen for good: a page brought in for it and let go unseen is not brought in so again before it shows.
  AboutToShow,
  /// A camera is about to show it, by going on as it moves or by setting out on a flight, or the game has set out to
  /// show it, as a display that slides in. Each is a guess of its own, whatever became of the last one.
  OnTheWay,
};

/// Lengths are pixels of the 1920x1080 layout, from the lower left corner.
struct SpriteFacts {
  std::string name;
  Vec2 size{0, 0};
  /// A share of `size`.
  Vec2 pivot{0.5f, 0.5f};
  /// The edges that keep their width when it is sliced: left, bottom, right, top.
  Vec4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100;
  bool isOpaque = false;
  /// The part between the borders of a sliced sprite, which stretches, is.
  bool isMiddleOpaque = false;
  /// The one texel, premultiplied, that the whole sprite is made of, if it is: it can be drawn as plain colour.
  std::optional<std::array<std::uint8_t, 4>> colour;
  /// The same for the part between the borders of a sliced sprite, with what filtering reaches around it.
  std::optional<std::array<std::uint8_t, 4>> middleColour;

  /// The part that has texels, in shares of `size`; the rest is transparent.
  Rect trim;
  /// A convex polygon around all that shows, in shares of `trim`; empty when the rectangle will do.
  std::vector<Vec2> outline;
  /// Rectangles that hold all that shows, in shares of `trim`, for a large sprite that is mostly clear; drawn in place
  /// of the rectangle and the outline. Empty when the rectangle will do.
  std::vector<Rect> pieces;
  AtlasPage* page = nullptr;
  /// The page's coordinates of the lower left and the upper right corner of `trim`.
  Rect uv;

  Vec2 WorldSize() const { return size / pixelsPerUnit; }
  /// The rectangle of that size whose pivot is at the origin.
  Rect AroundPivot(Vec2 drawnSize) const { return {-pivot * drawnSize, (1.0f - pivot) * drawnSize}; }
};

class SpriteRef final {
 public:
  SpriteRef() = default;
  /// Throws `DataError` for an unknown name.
  explicit SpriteRef(std::string_view name);
  /// Empty for an unknown name.
  static SpriteRef Find(std::string_view name);

  explicit operator bool() const { return _facts != nullptr; }
  /// Throws `MissingError` when it is empty.
  const SpriteFacts& operator*() const;
  const SpriteFacts* operator->() const { return &**this; }
  /// Empty when the handle is.
  std::string_view Name() const { return _facts ? std::string_view(_facts->name) : std::string_view(); }
  /// Has the sprite's page brought in after the next picture, for a sprite that is about to show and is not drawn
  /// yet: its first sight then has less or nothing left to load. `needsItsSize` for one that will be drawn at or above
  /// its size. `Foresight::OnTheWay` for a sprite that the game has set out to show, such as a display's as it slides
  /// in, which is brought in even where guesses about that page have been wrong before. Does nothing when the handle is
  /// empty.
  void Foresee(bool needsItsSize = false, Foresight foresight = Foresight::AboutToShow) const;
  /// As `Foresee`, for a sprite known to show well below its size, such as a portrait in a window: a page with smaller
  /// copies that is held at its size for others has the texture of its copies brought in beside it.
  void ForeseeSmall(Foresight foresight = Foresight::AboutToShow) const;

  bool operator==(const SpriteRef&) const = default;

 private:
  const SpriteFacts* _facts = nullptr;
};

template <>
struct FieldType<SpriteRef> {
  static void Read(SpriteRef& sprite, const Json& json, Reader& reader);
  static Json Write(const SpriteRef& sprite);
};

}  // namespace ember
