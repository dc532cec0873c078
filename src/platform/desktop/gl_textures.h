#pragma once

// The GL textures that the renderer makes: atlas pages, their half and quarter size copies, and textures of the
// screen's size. Each call works on the current context, and most on the bound texture.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <GLES3/gl31.h>

#include "platform/renderer.h"

namespace ember {

GLenum PixelFormat(TexelFormat format);
/// Whether the driver offers an extension of this name.
bool IsOffered(std::string_view extension);
/// Gives the named texture, which has no memory yet, one level, sampled bilinearly and clamped at its edges, and
/// leaves it bound.
void StoreTexture(GLuint name, Vec2i size, TexelFormat format);
/// Gives the named texture, which has no memory yet, room for the layout, with only the copies if it holds them and the
/// clear around them, and leaves it bound.
void StoreWithCopies(GLuint name, const TextureLayout& layout);
/// Has the current context let go of what it keeps to sample the named texture, which it no longer draws from, and
/// leaves no texture bound to the first two units, where pages are drawn from. The driver gives a deleted texture's
/// memory back on the last context that sampled it, whichever context deletes it, at that context's next draw: without
/// a GPU a millisecond or more for every few megabytes, which would fall on the drawing thread though another deletes
/// the texture.
void LetGoOfSampling(GLuint name);
/// Averages every two by two texels of a picture in `Rgba`, each channel apart, halves rounded up.
std::vector<std::uint8_t> Halved(Vec2i size, std::span<const std::uint8_t> texels);
/// Clears what the bound texture, which holds only the copies of a picture of `size`, holds besides them.
void ClearAroundCopies(Vec2i size);
/// Brings the bound texture's copies in step with rows that were just written to the picture.
void UpdateReducedCopies(Vec2i size, int firstRow, std::span<const std::uint8_t> rows);
/// A driver may offer the blue first order for textures without drawing on them.
bool CanDrawOnBgra();
/// A texture of the screen's size that is drawn on and copied to and from the screen, sampled a texel to a pixel, and
/// bound.
GLuint NewScreenLikeTexture(Vec2i size, bool isBgra);

}  // namespace ember
