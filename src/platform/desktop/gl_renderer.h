/// Draws with OpenGL ES 3. A context must be current for as long as it lives. Its screen needs no stencil, which
/// without a GPU slows every picture down and keeps the driver from dropping what an opaque shape covers: a pass with
/// masks is drawn in a picture of its own that has one, and copied to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/desktop/gl_storage_worker.h"
#include "platform/renderer.h"

namespace ember {

class GlRenderer final : public Renderer {
 public:
  /// With `warmsUp`, prepares the common ways of drawing at once. With `storing`, a context that shares textures with
  /// the current one, textures stored ahead get their memory on a thread of their own.
  explicit GlRenderer(bool warmsUp = true, std::optional<GlStorageWorker::Context> storing = std::nullopt);
  ~GlRenderer() override;

  TextureId CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) override;
  void UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void DestroyTexture(TextureId texture) override;
  void StoreAhead(TextureId texture) override;
  bool IsStoringAhead(TextureId texture) const override;
  /// Waits first for the picture sent before, if any: at most one is sent and under way.
  void Render(const DrawList& list) override;
  std::uint64_t KeptPictureStamp() const override { return _keptStamp; }

  /// Sends the picture just rendered on its way without waiting for it, so that the game can go on while the driver's
  /// threads draw it.
  void Send();
  /// Returns once the picture sent last is done, as before it is read back.
  void FinishPicture();

  /// What a draw call's pixels sample.
  enum class Sampled : std::uint8_t { Nothing, Page, Copies, PageOrCopies };

 private:
  using Name = std::uint32_t;

  struct Program {
    Name name = 0;
    int screenSizeLocation = -1;
    int rowsOfUvLocation = -1;
  };

  /// `byTriangles` tells which of a page and its copies the call's triangles sample, where it has copies.
  static Sampled SampledFor(const DrawState& state, Sampled byTriangles);
  /// Compiles on first use. `isUntinted`: every vertex of the call is white.
  const Program& ProgramFor(const DrawState& state, Sampled sampled, bool isUntinted);
  /// Draws once, where no pixel shows, in each of the common ways that pictures draw. A driver without a GPU prepares
  /// a program anew for each way it is used, which takes milliseconds in the frame that first needs it.
  void WarmUp();
  void RenderPass(const DrawPass& pass, const DrawList& list);
  /// For the kept picture or the layer that the pass draws, so that a change to one of them can be seen to touch it.
  void NoteTexturesDrawnFrom(const DrawPass& pass);
  /// Gives the layer a stencil only while a pass with masks draws in it.
  void BindTarget(PassTarget target, Vec2i size, bool hasMasks);
  /// With `keepsScreen`, starts from what the screen shows.
  void BindMaskedScreen(Vec2i size, bool keepsScreen);
  void ResizeLayer(Vec2i size);
  void ResizeKept(Vec2i size);
  /// To the bound framebuffer, held as the screen is where the driver can.
  void AttachScreenLike(Name texture);
  /// Copies the kept picture, moved, over the clear onto the spare one, which then becomes the kept picture.
  void MoveKept(Vec2i by, Rgba clear);
  /// Rows written to a texture that the picture under way draws from wait for that picture: without a GPU the driver
  /// would have the game wait for it to be drawn first, where the game could go on with its next tick. They are
  /// written once it is done, before the next picture is drawn.
  void WriteRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows);
  void WriteRowsNow(TextureId texture, int firstRow, std::span<const std::uint8_t> rows);
  void WriteRowsThatWaited();
  /// Gives a texture its memory, if it has none yet, and leaves it bound if so.
  void Store(TextureId texture);
  /// Deletes here the textures that wait to be deleted on the storing thread, as the renderer goes.
  void DeleteWhatWaits();
  /// Those that the list draws from.
  void StoreDrawnFrom(const DrawList& list);
  void NoteDrawnFromUnderWay(const DrawList& list);
  /// After a texture has changed or gone.
  void ForgetKeptFrom(TextureId texture);
  void Apply(const DrawState& state, Sampled sampled, bool isUntinted, Vec2i size, PassTarget target);

  Name _vertexArray = 0;
  std::array<Name, 2> _buffers{};
  std::map<TextureId, TextureLayout> _textures;
  /// Made without texels, and neither written to nor drawn from since: they take their memory when first they are.
  std::set<TextureId> _unstored;
  /// Of those, the ones handed to the storing thread.
  std::set<TextureId> _storedAhead;
  std::unique_ptr<GlStorageWorker> _storing;
  /// By shading and by what is sampled.
  std::map<std::pair<Shading, Sampled>, Program> _programs;

  Name _layerFramebuffer = 0;
  Name _layerStencil = 0;
  bool _isLayerStencilled = false;
  TextureId _layerTexture = TextureId::None;

  /// Stands in for the screen while masks draw.
  struct MaskedScreen {
    Name framebuffer = 0;
    /// A texture held as the kept picture is.
    Name colours = 0;
    Name stencil = 0;
    Vec2i size{0, 0};
  };
  MaskedScreen _maskedScreen;

  /// Without a GPU, a window's buffer is held top row first, with blue, green, red and alpha in this order. A copy from
  /// a picture held otherwise is drawn, which takes as long as a screen of drawing; one between pictures held alike
  /// moves rows of memory. The kept picture and the masked screen are held so where the driver can.
  struct ScreenLike {
    bool isBgra = false;
    bool isTopRowFirst = false;
  };
  ScreenLike _screenLike;
  Name _keptFramebuffer = 0;
  Name _keptTexture = 0;
  /// What a kept picture is moved onto.
  Name _spareKeptFramebuffer = 0;
  Name _spareKeptTexture = 0;
  Vec2i _keptSize{0, 0};
  /// The warm-up's kept picture is a few texels wide: the first picture, which comes before the game's first frame,
  /// gives it the screen's size. Without a GPU that takes milliseconds, which the first frame to keep a picture, such
  /// as the start screen's second, would otherwise spend.
  bool _sizesKeptAtFirstPicture = false;
  /// What the kept picture was drawn from.
  std::set<TextureId> _keptTextures;
  /// Those that the layer was last drawn from.
  std::set<TextureId> _layerTextures;
  std::uint64_t _keptStamp;
  /// After the picture that was sent last, until it is known to be done.
  GLsync _sentPicture = nullptr;
  /// A picture has been rendered and not yet waited for: another context must not take away what it draws from.
  bool _isPictureUnderWay = false;
  /// The textures that the picture under way draws from, once each.
  std::vector<TextureId> _drawnFromUnderWay;
  struct RowsToWrite {
    TextureId texture = TextureId::None;
    int firstRow = 0;
    std::vector<std::uint8_t> rows;
  };
  /// In the order written.
  std::vector<RowsToWrite> _rowsAfterThePicture;
};

}  // namespace ember
