#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <GLES3/gl31.h>
#include <fmt/core.h>

#include "platform/desktop/gl_framebuffers.h"
#include "platform/desktop/gl_textures.h"

namespace ember {
namespace {

// `rowsOfUv` turns a texture that is held top row first the right way up: zero and one for others.
//
// `none` is zero, handed on flat, and added to each texel. Without a GPU, the driver fills two triangles that make an
// upright rectangle in one go where they come as a pair at an even place among the triangles that it takes at a time,
// and then works their texture coordinates out otherwise than for each triangle alone, a level apart in places: how a
// picture's triangles fall into draw calls, and what comes before them in a call, would move its pixels. It does so
// only while no input of the shader is flat. Worked out from the vertex's colour, the zero is not known before drawing
// and stays in the shader.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 screenSize;
uniform vec2 rowsOfUv;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
out vec2 uv;
out vec4 color;
flat out float none;
void main() {
  uv = vec2(vertexUv.x, rowsOfUv.x + rowsOfUv.y * vertexUv.y);
  color = vertexColor;
  none = min(vertexColor.a, 0.0);
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D page;
uniform sampler2D copies;
in vec2 uv;
in vec4 color;
flat in float none;
out vec4 result;
void main() {{
  vec4 texel = {};
  texel.a += none;
  {}
}})";

/// The painter points each triangle at the copy to sample, so that no pixel works out a level of detail, which without
/// a GPU is a large share of its cost.
constexpr const char* kSampledTexel = "texture(page, uv)";
/// Left of the page lie the coordinates of its copies, in a texture of their own. Without a GPU both are sampled for
/// every pixel, and one kept: a call whose triangles all sample one of them binds that one alone.
constexpr const char* kSampledOrCopyTexel =
    "uv.x < -0.5 * {0:.1f} ? texture(copies, uv + vec2({0:.1f}, 0.0)) : texture(page, uv)";
/// The copies alone, bound in the page's place. The coordinates are moved as above, so that each texel is the same.
constexpr const char* kCopyTexel = "texture(page, uv + vec2({0:.1f}, 0.0))";
constexpr const char* kWhiteTexel = "vec4(1.0)";

const char* ShadingCode(Shading shading) {
  switch (shading) {
    case Shading::Grey:
      return "result = vec4(vec3(dot(texel.rgb * color.rgb, vec3(0.299, 0.587, 0.114))), texel.a * color.a);";
    case Shading::Stencil:
      return "if (texel.a < 0.5) discard; result = texel;";
    case Shading::Light:
      return "result = vec4(mix(vec3(1.0), min(mix(color.rgb, vec3(1.0), texel.a) + texel.rgb, 1.0), color.a), 1.0);";
    case Shading::EvenLight:
      return "result = vec4(mix(vec3(1.0), min(mix(color.rgb, vec3(1.0), uv.x) + uv.y, 1.0), color.a), 1.0);";
    // Laid as it is, its vertices being white, as are those of any picture drawn untinted: without a GPU, multiplying
    // by them takes a tenth to a sixth of the time.
    case Shading::Kept:
      return "result = texel;";
    default:
      return "result = texel * color;";
  }
}

GLuint LinkProgram(const std::string& fragmentSource) {
  const GLuint program = glCreateProgram();
  std::array<char, 1024> log{};
  for (const auto& [kind, source] :
       {std::pair(GL_VERTEX_SHADER, kVertexShader), std::pair(GL_FRAGMENT_SHADER, fragmentSource.c_str())}) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (log[0] == '\0') glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint isLinked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  if (!isLinked) {
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("the graphics driver refused a shader: {}", log.data()));
  }
  return program;
}

/// Textures smaller than this give their memory back at once.
constexpr std::int64_t kLeastBytesDeletedApart = std::int64_t{1} << 20;

/// Setting a framebuffer's parameters came with OpenGL ES 3.1.
bool CanSetFramebuffers() {
  GLint major = 0;
  GLint minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major > 3 || (major == 3 && minor >= 1);
}

void Switch(GLenum capability, bool isOn) { isOn ? glEnable(capability) : glDisable(capability); }

// GL takes an offset into the bound buffer in the place of a pointer.
const void* BufferOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void DeclareAttribute(GLuint location, int count, GLenum type, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, sizeof(ScreenVertex), BufferOffset(offset));
}

template <class T>
void FillBuffer(GLenum target, const std::vector<T>& items) {
  glBufferData(target, items.size() * sizeof(T), items.data(), GL_STREAM_DRAW);
}

constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

/// What a draw of the warm-up samples.
enum class WarmUpTexture { None, Colour, Coverage, ColourWithCopies, OnlyCopies };

/// A way of drawing that the driver prepares for when it first meets it: a program with its blending and the kind of
/// texture it samples.
struct DrawingWay {
  Shading shading = Shading::Blended;
  WarmUpTexture texture = WarmUpTexture::None;
  /// Drawn in white, for which the texels need no multiplying.
  bool isUntinted = false;
};

/// The ways in which a pass draws, by where it draws.
struct WarmUpPass {
  PassTarget target = PassTarget::Screen;
  std::span<const DrawingWay> ways;
};

// Plain shapes, pictures and text, in colour and in grey, a picture that hides what is under it, the night's light and
// the kept picture, and pictures and text in white; on the lights' layer, the lamps, in colour and in white. Masks are
// left to their first use: each way costs the driver a megabyte or so of memory for as long as the renderer lasts, and
// few pictures have one.
constexpr DrawingWay kOnTheScreen[] = {
    {Shading::Blended, WarmUpTexture::None},
    {Shading::Blended, WarmUpTexture::Colour},
    {Shading::Blended, WarmUpTexture::Coverage},
    {Shading::Opaque, WarmUpTexture::Colour},
    {Shading::Grey, WarmUpTexture::Colour},
    {Shading::Grey, WarmUpTexture::Coverage},
    {Shading::Light, WarmUpTexture::None},
    {Shading::EvenLight, WarmUpTexture::None},
    {Shading::Blended, WarmUpTexture::ColourWithCopies},
    {Shading::Opaque, WarmUpTexture::ColourWithCopies},
    {Shading::Blended, WarmUpTexture::OnlyCopies},
    {Shading::Opaque, WarmUpTexture::OnlyCopies},
    {Shading::Kept, WarmUpTexture::None},
    {Shading::SolidKept, WarmUpTexture::None},
    {Shading::Blended, WarmUpTexture::Colour, true},
    {Shading::Blended, WarmUpTexture::Coverage, true},
    {Shading::Opaque, WarmUpTexture::Colour, true},
    {Shading::Blended, WarmUpTexture::ColourWithCopies, true},
    {Shading::Opaque, WarmUpTexture::ColourWithCopies, true},
    {Shading::Blended, WarmUpTexture::OnlyCopies, true},
    {Shading::Opaque, WarmUpTexture::OnlyCopies, true},
};
constexpr DrawingWay kOnTheLayer[] = {{Shading::Blended, WarmUpTexture::Colour},
                                      {Shading::Blended, WarmUpTexture::Colour, true}};
/// The layer first, since the light on the screen samples it.
constexpr WarmUpPass kWarmUpPasses[] = {
    {PassTarget::Layer, kOnTheLayer},
    {PassTarget::Screen, kOnTheScreen},
};

/// Which of a page and its copies the triangles of a call sample.
GlRenderer::Sampled SampledBy(const DrawCall& call, const DrawList& list) {
  using Sampled = GlRenderer::Sampled;
  if (call.state.copies == TextureId::None) return Sampled::Page;
  bool samplesPage = false;
  bool samplesCopies = false;
  for (const std::uint32_t index : std::span(list.indices).subspan(call.firstIndex, call.indexCount)) {
    (list.vertices[index].uv.x < -0.5f * kCopiesUvShift ? samplesCopies : samplesPage) = true;
    if (samplesPage && samplesCopies) return Sampled::PageOrCopies;
  }
  return samplesCopies ? Sampled::Copies : Sampled::Page;
}

/// Whether every vertex of the call is white, so that multiplying by its colour changes no texel.
bool IsUntinted(const DrawCall& call, const DrawList& list) {
  return std::ranges::all_of(std::span(list.indices).subspan(call.firstIndex, call.indexCount),
                             [&](std::uint32_t index) { return list.vertices[index].color == kWhite; });
}

/// The shading of the program that draws: an opaque call differs from a blended one only in its blending, and one
/// drawn in white takes its texels as they are, as the kept picture does.
Shading ProgramShading(Shading shading, GlRenderer::Sampled sampled, bool isUntinted) {
  const bool isPlain = shading == Shading::Blended || shading == Shading::Opaque;
  if (shading == Shading::SolidKept || (isPlain && isUntinted && sampled != GlRenderer::Sampled::Nothing)) {
    return Shading::Kept;
  }
  return shading == Shading::Opaque ? Shading::Blended : shading;
}

bool HasMasks(const DrawPass& pass) {
  return std::ranges::any_of(pass.calls, [](const DrawCall& call) { return call.state.stencilBits != 0; });
}

void Clear(const DrawPass& pass) {
  GLbitfield buffers = 0;
  if (pass.clear) {
    glClearColor(pass.clear->r, pass.clear->g, pass.clear->b, pass.clear->a);
    buffers |= GL_COLOR_BUFFER_BIT;
  }
  if (HasMasks(pass)) buffers |= GL_STENCIL_BUFFER_BIT;
  Unmask();
  if (pass.keepsColours) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClear(buffers);
}

void ApplyBlending(Shading shading, PassTarget target) {
  Switch(GL_BLEND, shading != Shading::Opaque && shading != Shading::Stencil && shading != Shading::SolidKept);
  if (shading == Shading::Light || shading == Shading::EvenLight) {
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
  } else if (target == PassTarget::Layer) {
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void ApplyStencil(const DrawState& state) {
  const bool writes = state.shading == Shading::Stencil;
  Switch(GL_STENCIL_TEST, state.stencilBits != 0);
  glColorMask(!writes, !writes, !writes, !writes);
  glStencilMask(writes ? state.stencilBits : 0);
  glStencilFunc(writes ? GL_ALWAYS : GL_EQUAL, state.stencilValue, state.stencilBits);
}

void ApplyClip(const std::optional<Rect>& clip) {
  Switch(GL_SCISSOR_TEST, clip.has_value());
  if (!clip) return;
  const Vec2i corner(clip->min);
  const Vec2i size(clip->Size());
  glScissor(corner.x, corner.y, size.x, size.y);
}

}  // namespace

GlRenderer::GlRenderer(bool warmsUp, std::optional<GlStorageWorker::Context> storing)
    : _screenLike{.isBgra = CanDrawOnBgra(),
                  .isTopRowFirst = CanSetFramebuffers() && IsOffered("GL_MESA_framebuffer_flip_y")},
      _keptStamp(NewKeptStamp()) {
  if (storing) {
    _storing = std::make_unique<GlStorageWorker>(std::move(*storing));
    if (!_storing->IsWorking()) _storing.reset();
  }
  glGenVertexArrays(1, &_vertexArray);
  glBindVertexArray(_vertexArray);
  glGenBuffers(_buffers.size(), _buffers.data());
  glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
  DeclareAttribute(0, 2, GL_FLOAT, offsetof(ScreenVertex, position));
  DeclareAttribute(1, 2, GL_FLOAT, offsetof(ScreenVertex, uv));
  DeclareAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(ScreenVertex, color));

  glDisable(GL_DITHER);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  if (warmsUp) WarmUp();
}

GlRenderer::~GlRenderer() {
  FinishPicture();
  DeleteWhatWaits();
  _storing.reset();
  _storedAhead.clear();
  while (!_textures.empty()) DestroyTexture(_textures.begin()->first);
  for (const auto& [variant, program] : _programs) glDeleteProgram(program.name);
  glDeleteFramebuffers(1, &_layerFramebuffer);
  glDeleteRenderbuffers(1, &_layerStencil);
  glDeleteFramebuffers(1, &_maskedScreen.framebuffer);
  glDeleteTextures(1, &_maskedScreen.colours);
  glDeleteRenderbuffers(1, &_maskedScreen.stencil);
  glDeleteFramebuffers(1, &_keptFramebuffer);
  glDeleteTextures(1, &_keptTexture);
  glDeleteFramebuffers(1, &_spareKeptFramebuffer);
  glDeleteTextures(1, &_spareKeptTexture);
  glDeleteBuffers(_buffers.size(), _buffers.data());
  glDeleteVertexArrays(1, &_vertexArray);
}

TextureId GlRenderer::CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  const TextureId texture{name};
  _textures[texture] = layout;
  _unstored.insert(texture);
  if (!texels.empty()) WriteRows(texture, 0, texels);
  return texture;
}

void GlRenderer::Store(TextureId texture) {
  if (_unstored.erase(texture) == 0) return;
  const auto name = static_cast<GLuint>(texture);
  if (_storedAhead.erase(texture) != 0 && _storing->Finish(name)) return glBindTexture(GL_TEXTURE_2D, name);
  // Pages still waiting to give their memory back do so on the storing thread meanwhile: giving it back here would
  // hold up the picture for longer than the memory is needed.
  StoreWithCopies(name, _textures.at(texture));
}

void GlRenderer::DeleteWhatWaits() {
  if (!_storing) return;
  for (const GLuint name : _storing->TakeBackDeletions()) glDeleteTextures(1, &name);
}

void GlRenderer::StoreAhead(TextureId texture) {
  if (!_storing || !_unstored.contains(texture) || !_storedAhead.insert(texture).second) return;
  _storing->Post({.name = static_cast<GLuint>(texture), .layout = _textures.at(texture)});
}

bool GlRenderer::IsStoringAhead(TextureId texture) const {
  return _storedAhead.contains(texture) && !_storing->IsDone(static_cast<GLuint>(texture));
}

void GlRenderer::NoteDrawnFromUnderWay(const DrawList& list) {
  for (const DrawPass& pass : list.passes) {
    for (const DrawCall& call : pass.calls) {
      for (const TextureId texture : {call.state.texture, call.state.copies}) {
        if (texture != TextureId::None && std::ranges::find(_drawnFromUnderWay, texture) == _drawnFromUnderWay.end()) {
          _drawnFromUnderWay.push_back(texture);
        }
      }
    }
  }
}

void GlRenderer::StoreDrawnFrom(const DrawList& list) {
  if (_unstored.empty()) return;
  for (const DrawPass& pass : list.passes) {
    for (const DrawCall& call : pass.calls) {
      Store(call.state.texture);
      Store(call.state.copies);
    }
  }
}

void GlRenderer::UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  ForgetKeptFrom(texture);
  WriteRows(texture, firstRow, rows);
}

void GlRenderer::WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  WriteRows(texture, firstRow, rows);
}

void GlRenderer::WriteRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  if (_isPictureUnderWay && std::ranges::find(_drawnFromUnderWay, texture) != _drawnFromUnderWay.end()) {
    _rowsAfterThePicture.push_back({texture, firstRow, {rows.begin(), rows.end()}});
    return;
  }
  WriteRowsNow(texture, firstRow, rows);
}

void GlRenderer::WriteRowsThatWaited() {
  for (const RowsToWrite& waited : std::exchange(_rowsAfterThePicture, {})) {
    WriteRowsNow(waited.texture, waited.firstRow, waited.rows);
  }
}

void GlRenderer::WriteRowsNow(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  Store(texture);
  const TextureLayout& layout = _textures.at(texture);
  const int rowCount = static_cast<int>(rows.size()) / (layout.size.x * BytesPerTexel(layout.format));
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  if (HasReducedCopies(layout)) {
    UpdateReducedCopies(layout.size, firstRow, rows);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, layout.size.x, rowCount, PixelFormat(layout.format),
                    GL_UNSIGNED_BYTE, rows.data());
  }
}

void GlRenderer::DestroyTexture(TextureId texture) {
  // What waits to be written to it is not wanted, and a texture made later may take its name.
  std::erase_if(_rowsAfterThePicture, [&](const RowsToWrite& waiting) { return waiting.texture == texture; });
  std::erase(_drawnFromUnderWay, texture);
  // Not while the storing thread may still be at work on it.
  if (_storedAhead.erase(texture) != 0) _storing->Finish(static_cast<GLuint>(texture));
  ForgetKeptFrom(texture);
  const auto name = static_cast<GLuint>(texture);
  // A page that has its memory gives it back on the storing thread, where textures made ahead take theirs, once this
  // context holds nothing of it. The layer's texture is held by a framebuffer of this context.
  const auto layout = _textures.find(texture);
  const bool isLarge = layout != _textures.end() && std::int64_t{layout->second.size.x} * layout->second.size.y *
                                                            BytesPerTexel(layout->second.format) >=
                                                        kLeastBytesDeletedApart;
  if (_storing && isLarge && !_unstored.contains(texture) && texture != _layerTexture) {
    LetGoOfSampling(name);
    // Only this context's own commands are kept in order with the deletion.
    GLsync after = nullptr;
    if (_isPictureUnderWay) {
      after = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      glFlush();
    }
    _storing->Post({.name = name, .deletes = true, .after = after});
  } else {
    glDeleteTextures(1, &name);
  }
  _textures.erase(texture);
  _unstored.erase(texture);
}

void GlRenderer::Send() {
  if (!_sentPicture) _sentPicture = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void GlRenderer::FinishPicture() {
  if (!std::exchange(_isPictureUnderWay, false)) return;
  if (_sentPicture) {
    GlStorageWorker::Await(_sentPicture);
    glDeleteSync(std::exchange(_sentPicture, nullptr));
  } else {
    glFinish();
  }
  _drawnFromUnderWay.clear();
  WriteRowsThatWaited();
}

void GlRenderer::Render(const DrawList& list) {
  // A picture that a window shows is waited for as the window takes it.
  if (_sentPicture) FinishPicture();
  // Rows that wait for a picture rendered and never sent follow its commands, which the driver keeps in order.
  WriteRowsThatWaited();
  _isPictureUnderWay = true;
  if (std::exchange(_sizesKeptAtFirstPicture, false) && _keptSize != list.size) ResizeKept(list.size);
  StoreDrawnFrom(list);
  NoteDrawnFromUnderWay(list);
  FillBuffer(GL_ARRAY_BUFFER, list.vertices);
  FillBuffer(GL_ELEMENT_ARRAY_BUFFER, list.indices);
  glViewport(0, 0, list.size.x, list.size.y);
  for (const DrawPass& pass : list.passes) RenderPass(pass, list);
  // A pass on the kept picture may come last, for the next picture; the screen is what is shown and read.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::RenderPass(const DrawPass& pass, const DrawList& list) {
  const Vec2i size = list.size;
  const bool isMaskedScreen = pass.target == PassTarget::Screen && HasMasks(pass);
  if (isMaskedScreen) {
    BindMaskedScreen(size, !pass.clear && !pass.startsFromKept);
  } else {
    BindTarget(pass.target, size, HasMasks(pass));
  }
  // A layer pass that neither clears nor draws leaves the layer as the last one drew it.
  const bool isNewLayer = pass.target == PassTarget::Layer && (pass.clear || !pass.calls.empty());
  if (pass.target == PassTarget::Kept || isNewLayer) NoteTexturesDrawnFrom(pass);
  if (pass.startsFromKept) CopyColours(_keptFramebuffer, isMaskedScreen ? _maskedScreen.framebuffer : 0, size);
  if (pass.movesKeptBy) {
    MoveKept(*pass.movesKeptBy, pass.clear.value_or(Rgba{0, 0, 0, 0}));
  } else {
    Clear(pass);
  }
  for (const DrawCall& call : pass.calls) {
    Apply(call.state, SampledFor(call.state, SampledBy(call, list)), IsUntinted(call, list), size, pass.target);
    glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT, BufferOffset(call.firstIndex * sizeof(GLuint)));
  }
  if (isMaskedScreen) CopyColours(_maskedScreen.framebuffer, 0, size);
  if (isNewLayer && !pass.isHeld) _keptStamp = NewKeptStamp();
}

void GlRenderer::NoteTexturesDrawnFrom(const DrawPass& pass) {
  std::set<TextureId>& drawnFrom = pass.target == PassTarget::Kept ? _keptTextures : _layerTextures;
  // A moved picture, one drawn over, or a layer whose colours stay, still holds what it was drawn from.
  if (!pass.movesKeptBy && pass.clear && !pass.keepsColours) drawnFrom.clear();
  for (const DrawCall& call : pass.calls) {
    for (const TextureId texture : {call.state.texture, call.state.copies}) {
      if (texture != TextureId::None) drawnFrom.insert(texture);
    }
  }
}

void GlRenderer::WarmUp() {
  constexpr Vec2i kSize{1, 1};
  const std::array<std::uint8_t, 4> texel{};
  const TextureId colour = CreateTexture({.size = kSize}, texel);
  const TextureId coverage = CreateTexture({.size = kSize, .format = TexelFormat::Coverage}, std::span(texel).first(1));
  const auto textureOf = [&](WarmUpTexture texture) {
    switch (texture) {
      case WarmUpTexture::Colour:
      case WarmUpTexture::ColourWithCopies:
      case WarmUpTexture::OnlyCopies:
        return colour;
      case WarmUpTexture::Coverage:
        return coverage;
      default:
        return TextureId::None;
    }
  };

  // The kept picture's sides are not powers of two, as a screen's are not: the driver prepares for such textures apart.
  if (_keptSize == Vec2i(0, 0)) ResizeKept({3, 3});
  // Triangles beside the screen: the driver prepares what a draw needs before it finds that no pixel is covered. The
  // first samples a page, the second its copies; then the same in white.
  DrawList list{.size = kSize};
  for (const auto& tint : {std::array<std::uint8_t, 4>{}, kWhite}) {
    for (const float u : {0.0f, -kCopiesUvShift}) {
      for (const Vec2& position : {Vec2(-2, -2), Vec2(-1, -2), Vec2(-2, -1)}) {
        list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
        list.vertices.push_back({.position = position, .uv = {u, 0}, .color = tint});
      }
    }
  }
  for (const WarmUpPass& warmUp : kWarmUpPasses) {
    DrawPass& pass = list.passes.emplace_back(DrawPass{.target = warmUp.target});
    for (const DrawingWay& way : warmUp.ways) {
      const bool hasCopies = way.texture == WarmUpTexture::ColourWithCopies || way.texture == WarmUpTexture::OnlyCopies;
      const bool onlyCopies = way.texture == WarmUpTexture::OnlyCopies;
      pass.calls.push_back({.state = {.texture = textureOf(way.texture),
                                      .copies = hasCopies ? colour : TextureId::None,
                                      .shading = way.shading},
                            .firstIndex = (way.isUntinted ? 6u : 0u) + (onlyCopies ? 3u : 0u),
                            .indexCount = way.texture == WarmUpTexture::ColourWithCopies ? 6u : 3u});
    }
  }
  Render(list);
  DestroyTexture(colour);
  DestroyTexture(coverage);
  _sizesKeptAtFirstPicture = true;
}

GlRenderer::Sampled GlRenderer::SampledFor(const DrawState& state, Sampled byTriangles) {
  const bool isKept = state.shading == Shading::Kept || state.shading == Shading::SolidKept;
  if (isKept || state.shading == Shading::Light) return Sampled::Page;
  if (state.texture == TextureId::None) return Sampled::Nothing;
  return state.copies == TextureId::None ? Sampled::Page : byTriangles;
}

const GlRenderer::Program& GlRenderer::ProgramFor(const DrawState& state, Sampled sampled, bool isUntinted) {
  const Shading shading = ProgramShading(state.shading, sampled, isUntinted);
  const bool hasCopies = sampled == Sampled::PageOrCopies;
  Program& program = _programs[{shading, sampled}];
  if (program.name == 0) {
    const std::string texel = sampled == Sampled::Nothing  ? kWhiteTexel
                              : hasCopies                  ? fmt::format(kSampledOrCopyTexel, kCopiesUvShift)
                              : sampled == Sampled::Copies ? fmt::format(kCopyTexel, kCopiesUvShift)
                                                           : kSampledTexel;
    program.name = LinkProgram(fmt::format(kFragmentShader, texel, ShadingCode(shading)));
    program.screenSizeLocation = glGetUniformLocation(program.name, "screenSize");
    program.rowsOfUvLocation = glGetUniformLocation(program.name, "rowsOfUv");
    if (hasCopies) {
      glUseProgram(program.name);
      glUniform1i(glGetUniformLocation(program.name, "copies"), 1);
    }
  }
  return program;
}

void GlRenderer::Apply(const DrawState& state, Sampled sampled, bool isUntinted, Vec2i size, PassTarget target) {
  const Program& program = ProgramFor(state, sampled, isUntinted);
  glUseProgram(program.name);
  glUniform2f(program.screenSizeLocation, size.x, size.y);
  GLuint texture = static_cast<GLuint>(state.texture);
  if (state.shading == Shading::Light) texture = static_cast<GLuint>(_layerTexture);
  const bool isKept = state.shading == Shading::Kept || state.shading == Shading::SolidKept;
  if (isKept) texture = _keptTexture;
  const bool turnsUv = isKept && _screenLike.isTopRowFirst;
  glUniform2f(program.rowsOfUvLocation, turnsUv ? 1.0f : 0.0f, turnsUv ? -1.0f : 1.0f);
  if (sampled == Sampled::Copies) texture = static_cast<GLuint>(state.copies);
  if (sampled == Sampled::PageOrCopies) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(state.copies));
    glActiveTexture(GL_TEXTURE0);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  ApplyBlending(state.shading, target);
  ApplyStencil(state);
  ApplyClip(state.clip);
}

}  // namespace ember
