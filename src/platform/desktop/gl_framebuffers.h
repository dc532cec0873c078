#pragma once

// What the renderer's framebuffers share: the screen, the masked screen, the layer and the kept picture.

#include <cstdint>

#include <GLES3/gl31.h>

#include "platform/renderer.h"

namespace ember {

/// From an extension of the driver's: framebuffers held top row first.
constexpr GLenum kFramebufferFlipY = 0x8BBB;

/// Never the same twice in a run, nor zero.
std::uint64_t NewKeptStamp();
/// Lets the next clear or copy reach every pixel and channel.
void Unmask();
/// Copies the colours of one framebuffer to another of the same size, and leaves the second bound.
void CopyColours(GLuint from, GLuint to, Vec2i size);

}  // namespace ember
