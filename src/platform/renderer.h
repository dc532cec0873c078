/// What turns a picture's triangles into pixels. The engine has done all the sorting, culling and batching by then.
///
/// Positions are the display's pixels. Colours and textures have premultiplied alpha, so a colour without alpha adds
/// light. Texture coordinates start at the first texel of the first row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ember {

enum class TextureId : std::uint32_t { None };

enum class TexelFormat {
  /// Four bytes a texel.
  Rgba,
  /// One byte a texel: white, with that much alpha.
  Coverage,
};

constexpr int BytesPerTexel(TexelFormat format) { return format == TexelFormat::Rgba ? 4 : 1; }

/// How many times a reducible texture can be halved: its copies are of a half and a quarter of its size.
constexpr int kMostReductions = 2;

struct TextureLayout {
  Vec2i size{0, 0};
  TexelFormat format = TexelFormat::Rgba;
  /// Holds, in place of the texture of `size` itself, only its smaller copies, for drawing it small. Only for `Rgba`
  /// textures whose sides are multiples of four; the rows written to one are the texture's own, start and end at
  /// multiples of four, and its copies follow them.
  bool holdsOnlyCopies = false;
};

/// Whether the texture holds copies: it asks for them and its size and format can have them. The half size copy lies
/// with the quarter size one beside it, each after a gap of clear texels, so that drawing either is a matter of texture
/// coordinates and they can share a draw call.
bool HasReducedCopies(const TextureLayout& layout);
/// Clear texels above each copy and on its right, so that smooth sampling at the edge of one never reaches another.
constexpr int kReducedCopyGap = 4;
/// The size of a texture that holds only the copies of one of `size`.
Vec2i OnlyCopiesSize(Vec2i size);
/// The first texel of the copy halved `reduction` times, 1 or 2, in a texture that holds only the copies.
Vec2i OnlyCopyCorner(Vec2i size, int reduction);
/// Where that copy lies, in shares of a texture that holds only the copies.
Rect OnlyCopyArea(Vec2i size, int reduction);

struct ScreenVertex {
  Vec2 position{0, 0};
  Vec2 uv{0, 0};
  std::array<std::uint8_t, 4> color{};
};

enum class Shading : std::uint8_t {
  /// Texture times colour, over what is there.
  Blended,
  /// The same, in place of what is there.
  Opaque,
  Grey,
  /// Leaves the picture alone. Where the texture is solid, sets the stencil's `stencilBits` to `stencilValue`.
  Stencil,
  /// Multiplies what is there by the layer that an earlier pass drew, taken as light: its alpha blends from the
  /// vertex colour to full daylight, and its colour adds lamps. The vertex alpha is the strength of the effect.
  Light,
  /// As `Light`, where the layer holds one value all over, which comes in place of reading it: its alpha in `uv.x`,
  /// and its colour, a grey, in `uv.y`.
  EvenLight,
  /// As `Blended`, with the kept picture for the texture, a texel to a pixel. The vertices are white.
  Kept,
  /// As `Kept`, in place of what is there, where the kept picture is known to be solid.
  SolidKept,
};

/// How far left of the texture a vertex's `uv` lies when it samples the draw state's `copies` in its place.
constexpr float kCopiesUvShift = 2;

struct DrawState {
  TextureId texture = TextureId::None;
  /// The smaller copies of `texture`, in a texture that holds only them, for triangles drawn small from the same page:
  /// they sample it where their `uv` is moved left by `kCopiesUvShift`, so that they share draw calls with those drawn
  /// at size, and the page itself need not make room for its copies.
  TextureId copies = TextureId::None;
  Shading shading = Shading::Blended;
  /// Only pixels whose stencil has `stencilValue` in these bits are drawn.
  std::uint8_t stencilBits = 0;
  std::uint8_t stencilValue = 0;
  /// In whole pixels.
  std::optional<Rect> clip;

  bool operator==(const DrawState&) const = default;
};

struct DrawCall {
  DrawState state;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

enum class PassTarget {
  Screen,
  /// The one spare picture of the screen's size. Drawing on it changes only its colour: its alpha stays that of the
  /// clear, so that a light layer's daylight is the same all over, and a solid shape over a lamp takes the lamp away.
  /// In a renderer that has a kept picture it holds what was drawn on it until it is drawn on again, so that a pass
  /// that neither clears it nor draws leaves it as the last picture had it.
  Layer,
  /// A picture of the screen's size that holds what was drawn on it until it is drawn on again, so that what the
  /// screen starts with picture after picture, such as a town that the camera rests on, is drawn only once.
  Kept,
};

struct DrawPass {
  PassTarget target = PassTarget::Screen;
  /// Stored as it is, without multiplying by its alpha.
  std::optional<Rgba> clear;
  /// Starts from a copy of the kept picture, in place of a clear.
  bool startsFromKept = false;
  /// Of a pass that draws on the kept picture: starts from what it held, moved by these whole pixels, with the clear
  /// where nothing of it moves in, as under a camera that pans. The pass then only draws what comes in at the edges.
  /// One that neither clears nor moves it draws over what it holds, as where a part of it has changed.
  std::optional<Vec2i> movesKeptBy;
  /// Of a layer that this pass draws on: the next picture may count on the layer holding what it draws, for as long as
  /// the renderer's `KeptPictureStamp` stays. A pass that draws on the layer without it changes the stamp.
  bool isHeld = false;
  /// Of a layer pass that clears: the clear sets only the alpha, and the colours stay as the layer held them.
  bool keepsColours = false;
  std::vector<DrawCall> calls;
};

struct DrawList {
  Vec2i size{0, 0};
  std::vector<ScreenVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawPass> passes;
};

class Renderer : public Object {
 public:
  /// One made without texels may take its memory only when it is first written to or drawn from, so that a texture
  /// named while a picture is painted can wait for others to go first.
  virtual TextureId CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) = 0;
  /// Replaces whole rows.
  virtual void UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) = 0;
  /// As `UpdateTexture`, for rows that nothing has been drawn from since the texture was made, such as those of a page
  /// that comes in a band at a time: what was drawn from its other rows, as the kept picture holds it, still stands.
  virtual void WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
    UpdateTexture(texture, firstRow, rows);
  }
  virtual void DestroyTexture(TextureId texture) = 0;
  /// For a texture made without texels that is not needed yet, such as a page brought in ahead of its first sight:
  /// gives it its memory now, apart from the pictures where the renderer can, so that its first write or draw need not.
  virtual void StoreAhead(TextureId /*texture*/) {}
  /// Whether `StoreAhead` is still under way for it: a write or a draw would then wait for it.
  virtual bool IsStoringAhead(TextureId /*texture*/) const { return false; }

  virtual void Render(const DrawList& list) = 0;

  /// Zero for a renderer without a kept picture. Otherwise a number that no other renderer of the run gives, and that
  /// changes whenever the kept picture or the layer can no longer stand for what was drawn on it: a texture that it was
  /// drawn from has changed or gone, or the layer has been made anew.
  virtual std::uint64_t KeptPictureStamp() const { return 0; }
};

}  // namespace ember
