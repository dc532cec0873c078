#include "engine/graphics/atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <malloc.h>

#include "engine/assets/asset_pack.h"
#include "engine/data/json_mapper.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

constexpr std::string_view kArtFolder = "art";
/// Pages and the textures made of them are blocks of megabytes.
constexpr int kLeastMappedBlock = 1 << 20;
/// What the heap keeps free at its end, rather than give it back, so that the bands of a page being read and the like
/// reuse the memory of the last ones instead of having the system clear new memory for each.
constexpr int kMostFreeKeptAtTheEnd = 4 << 20;

/// Gives blocks as large as a page to the system apiece, so that a page that goes gives its memory back. Left to
/// itself, the C library raises that bound to the largest block freed so far, and the textures of pages loaded
/// again then come from the heap, which keeps the gaps between them.
void MapLargeBlocksApart() {
  ::mallopt(M_MMAP_THRESHOLD, kLeastMappedBlock);
  ::mallopt(M_TRIM_THRESHOLD, kMostFreeKeptAtTheEnd);
}

struct PageEntry {
  std::string file;
  int width = 0;
  int height = 0;
  bool reduced = false;

  void Describe(Fields& fields) {
    fields("file", file);
    fields("width", width);
    fields("height", height);
    fields("reduced", reduced);
  }
};

struct SpriteEntry {
  std::size_t page = 0;
  Vec4 rect;
  Vec2 size;
  Vec4 trim;
  Vec2 pivot;
  Vec4 border;
  float unit = 100;
  bool opaque = false;
  bool opaqueMiddle = false;
  /// Red, green, blue and alpha, when there is one colour.
  std::vector<int> colour;
  std::vector<int> middleColour;
  std::vector<Vec2> outline;
  /// Left, bottom, right and top.
  std::vector<Vec4> pieces;

  void Describe(Fields& fields) {
    fields("page", page);
    fields("rect", rect);
    fields("size", size);
    fields("trim", trim);
    fields("pivot", pivot);
    fields("border", border);
    fields("unit", unit);
    fields("opaque", opaque);
    fields("opaqueMiddle", opaqueMiddle);
    fields("colour", colour);
    fields("middleColour", middleColour);
    fields("outline", outline);
    fields("pieces", pieces);
  }
};

struct Index {
  std::vector<PageEntry> pages;
  std::map<std::string, SpriteEntry> sprites;

  void Describe(Fields& fields) {
    fields("pages", pages);
    fields("sprites", sprites);
  }
};

std::vector<Rect> RectsOf(const std::vector<Vec4>& sides) {
  std::vector<Rect> rects;
  rects.reserve(sides.size());
  for (const Vec4& side : sides) rects.push_back({{side.x, side.y}, {side.z, side.w}});
  return rects;
}

std::optional<std::array<std::uint8_t, 4>> TexelOf(const std::vector<int>& channels) {
  if (channels.size() != 4) return std::nullopt;
  std::array<std::uint8_t, 4> texel{};
  std::ranges::transform(channels, texel.begin(), [](int channel) { return static_cast<std::uint8_t>(channel); });
  return texel;
}

SpriteFacts FactsOf(const std::string& name, const SpriteEntry& entry, AtlasPage& page) {
  const Vec2 trimCorner(entry.trim.x, entry.trim.y);
  const Vec2 trimSize(entry.trim.z, entry.trim.w);
  const Vec2 pageSize(page.Size());
  const Vec4& rect = entry.rect;
  return {.name = name,
          .size = entry.size,
          .pivot = entry.pivot,
          .border = entry.border,
          .pixelsPerUnit = entry.unit,
          .isOpaque = entry.opaque,
          .isMiddleOpaque = entry.opaqueMiddle,
          .colour = TexelOf(entry.colour),
          .middleColour = TexelOf(entry.middleColour),
          .trim = {trimCorner / entry.size, (trimCorner + trimSize) / entry.size},
          .outline = entry.outline,
          .pieces = RectsOf(entry.pieces),
          .page = &page,
          .uv = {Vec2(rect.x, rect.y + rect.w) / pageSize, Vec2(rect.x + rect.z, rect.y) / pageSize}};
}

// Read apart from the loops that use it: clang-tidy 16's optional-access check crashes on the two together.
Index ReadIndex(const std::string& path) { return FromJson<Index>(BuiltInAssets().ReadFile(path).value_or(""), path); }

}  // namespace

std::string AtlasPage::ReadTexels() const {
  std::optional<std::string> texels = BuiltInAssets().ReadFile(_path);
  if (!texels || std::ssize(*texels) != std::int64_t{_size.x} * _size.y * BytesPerTexel(TexelFormat::Rgba)) {
    throw DataError(fmt::format("{}: the page is missing or is not {}x{} texels", _path, _size.x, _size.y));
  }
  return std::move(*texels);
}

bool AtlasPage::HasReducedCopies() const {
  return _isReducible && ember::HasReducedCopies({.size = _size, .holdsOnlyCopies = true});
}

std::int64_t AtlasPage::TextureBytes(bool needsItsSize) const { return BytesOf(TextureToForesee(needsItsSize)); }

std::int64_t AtlasPage::ForeseenBytes() const { return _foreseen ? BytesOf(*_foreseen) : 0; }

std::int64_t AtlasPage::BytesOf(const PageTexture& texture) const {
  const Vec2i size = texture.holdsOnlyCopies ? OnlyCopiesSize(_size) : _size;
  return std::int64_t{size.x} * size.y * BytesPerTexel(TexelFormat::Rgba);
}

std::int64_t AtlasPage::HeldBytes(const Renderer& renderer) const {
  std::int64_t bytes = 0;
  for (const PageTexture* texture : {&_whole, &_copies}) {
    if (texture->uploaded.IsIn(renderer)) bytes += BytesOf(*texture);
  }
  return bytes;
}

int AtlasPage::IdlePictures(const Renderer& renderer) const {
  int idle = 0;
  if (_isForeseenNow) return idle;
  for (const PageTexture* texture : {&_whole, &_copies}) {
    if (texture->uploaded.IsIn(renderer) && !texture->isDrawnFrom) idle = std::max(idle, texture->idlePictures);
  }
  return idle;
}

std::int64_t AtlasPage::LetIdleGo(Renderer& renderer, int leastIdle) {
  std::int64_t freed = 0;
  for (PageTexture* texture : {&_whole, &_copies}) {
    // One that this picture has drawn from is named in its draw calls, and one that it has foreseen is about to be.
    const bool isWanted = texture->isDrawnFrom || texture->isNamed || _isForeseenNow;
    if (!texture->uploaded.IsIn(renderer) || isWanted || texture->idlePictures < leastIdle) continue;
    freed += BytesOf(*texture);
    Release(*texture, renderer);
  }
  return freed;
}

void AtlasPage::Release(PageTexture& texture, Renderer& renderer) {
  if (&texture == _foreseen) {
    // Brought in for a sprite that never showed: such a sprite would have it brought in again and again.
    _isForeseenInVain = _isForeseenInVain ||
                        (_isForeseenUnseen && _foresight == Foresight::AboutToShow && texture.uploaded.IsIn(renderer));
    _isForeseenUnseen = false;
    _foreseen = nullptr;
  }
  texture.uploaded.Release();
}

int AtlasPage::LayIn(PageTexture& texture, Renderer& renderer, int bands, std::optional<std::pair<int, int>> rows) {
  const std::int64_t rowBytes = std::int64_t{_size.x} * BytesPerTexel(TexelFormat::Rgba);
  // Every band is read into the same memory, rather than into a string of its own that is cleared before it is filled.
  std::vector<char>& buffer = _catalog.BandBuffer();
  const auto read = [&](int row, int rows) {
    const auto length = static_cast<std::size_t>(rows * rowBytes);
    if (buffer.size() < length) buffer.resize(length);
    const std::span<char> part = std::span(buffer).first(length);
    return part.first(
        static_cast<std::size_t>(BuiltInAssets().ReadFilePartInto(_path, row * rowBytes, part).value_or(0)));
  };
  const int bandCount = static_cast<int>(texture.isBandIn.size());
  const int firstBand = rows ? std::clamp(rows->first / kRowsPerRead, 0, bandCount) : 0;
  const int endBand =
      rows ? std::clamp((rows->second + kRowsPerRead - 1) / kRowsPerRead, firstBand, bandCount) : bandCount;
  int laid = 0;
  const bool isLaidIn = Guard("loading an atlas page", [&] {
    const auto fail = [&] {
      return DataError(fmt::format("{}: the page is missing or is not {}x{} texels", _path, _size.x, _size.y));
    };
    for (int band = firstBand; band < endBand && laid < bands; ++band) {
      if (texture.isBandIn[band]) continue;
      const int firstRow = band * kRowsPerRead;
      const int rowCount = std::min(kRowsPerRead, _size.y - firstRow);
      const std::span<const char> texels = read(firstRow, rowCount);
      if (std::ssize(texels) != rowCount * rowBytes) throw fail();
      renderer.WriteUnseenRows(texture.uploaded.Id(), firstRow,
                               {reinterpret_cast<const std::uint8_t*>(texels.data()), texels.size()});
      texture.isBandIn[band] = true;
      ++texture.bandsLaidIn;
      ++laid;
    }
    if (texture.IsLaidIn() && laid > 0 && !read(_size.y, 1).empty()) throw fail();
  });
  if (!isLaidIn) {
    // Draw calls of this picture may already name the texture.
    if (!texture.isDrawnFrom) texture.uploaded.Upload(renderer, {.size = {1, 1}}, std::array<std::uint8_t, 4>{});
    texture.isBandIn.assign(texture.isBandIn.size(), true);
    texture.bandsLaidIn = bandCount;
  }
  return laid;
}

void AtlasPage::CreateTexture(PageTexture& texture, Renderer& renderer) {
  texture.uploaded.Upload(renderer, {.size = _size, .holdsOnlyCopies = texture.holdsOnlyCopies}, {});
  texture.isBandIn.assign(static_cast<std::size_t>((_size.y + kRowsPerRead - 1) / kRowsPerRead), false);
  texture.bandsLaidIn = 0;
  texture.idlePictures = 0;
  texture.isNewInThePicture = true;
  _catalog.NoteTextureMade(*this);
}

void AtlasPage::LayInWhatWasPainted(Renderer& renderer) {
  for (PageTexture* texture : {&_whole, &_copies}) {
    if (!std::exchange(texture->isNewInThePicture, false)) continue;
    // Brought in ahead: once room has been made, it takes its memory apart from the pictures where the renderer can,
    // and its bands come in after that.
    if (!texture->isDrawnFrom && texture->uploaded.IsIn(renderer)) renderer.StoreAhead(texture->uploaded.Id());
    for (const std::pair<int, int>& rows : std::exchange(texture->rowsPainted, {})) {
      if (texture->uploaded.IsIn(renderer) && !texture->IsLaidIn()) {
        LayIn(*texture, renderer, static_cast<int>(texture->isBandIn.size()), rows);
      }
    }
  }
}

void AtlasPage::CountAsIdleFor(int pictures) {
  for (PageTexture* texture : {&_whole, &_copies}) texture->idlePictures = std::max(texture->idlePictures, pictures);
}

void AtlasPage::Foresee(Renderer& renderer, bool needsItsSize, Foresight foresight) {
  if (!CanBeForeseen(renderer, needsItsSize, foresight)) return;
  BringInAhead(TextureToForesee(needsItsSize), renderer, foresight);
}

void AtlasPage::ForeseeCopiesBeside(Renderer& renderer, Foresight foresight) {
  if (CanForeseeCopiesBeside(renderer, foresight)) BringInAhead(_copies, renderer, foresight);
}

void AtlasPage::BringInAhead(PageTexture& texture, Renderer& renderer, Foresight foresight) {
  CreateTexture(texture, renderer);
  _foreseen = &texture;
  _isForeseenUnseen = true;
  _foresight = foresight;
}

TextureId AtlasPage::Resolve(Renderer& renderer) { return Resolve(renderer, {{0, 0}, {1, 1}}); }

TextureId AtlasPage::Resolve(Renderer& renderer, const Rect& uvArea) { return Use(_whole, renderer, uvArea); }

AtlasPage::Copies AtlasPage::ResolveCopies(Renderer& renderer, const Rect& uvArea, bool needsItsSize,
                                           bool needsCopies) {
  if (!needsItsSize && !_whole.uploaded.IsIn(renderer)) {
    return {.texture = Use(_copies, renderer, uvArea), .holdsOnlyCopies = true, .copies = TextureId::None};
  }
  const TextureId whole = Use(_whole, renderer, uvArea);
  // Named by all that is drawn from the page while it is held, so that what is drawn small shares their draw calls.
  TextureId copies = TextureId::None;
  if (needsCopies) {
    copies = Use(_copies, renderer, uvArea);
  } else if (_copies.uploaded.IsIn(renderer)) {
    _copies.isNamed = true;
    copies = _copies.uploaded.Id();
  }
  return {.texture = whole, .holdsOnlyCopies = false, .copies = copies};
}

TextureId AtlasPage::Use(PageTexture& texture, Renderer& renderer, const Rect& uvArea) {
  if (!texture.uploaded.IsIn(renderer)) CreateTexture(texture, renderer);
  if (!texture.IsLaidIn()) {
    const float height = static_cast<float>(_size.y);
    const int firstRow = static_cast<int>(std::floor(std::min(uvArea.min.y, uvArea.max.y) * height));
    const int endRow = static_cast<int>(std::ceil(std::max(uvArea.min.y, uvArea.max.y) * height));
    const std::pair rows(firstRow - kSampledMargin, endRow + kSampledMargin);
    // One that has no room made for it yet waits for the end of the painting.
    if (texture.isNewInThePicture) {
      texture.rowsPainted.push_back(rows);
    } else {
      LayIn(texture, renderer, static_cast<int>(texture.isBandIn.size()), rows);
    }
  }
  texture.isDrawnFrom = true;
  _isForeseenUnseen = false;
  _isForeseenInVain = false;
  return texture.uploaded.Id();
}

void AtlasPage::NoteForeseen(bool needsItsSize, Foresight foresight) {
  _isForeseenNow = true;
  std::optional<Foresight>& asked = TextureToForesee(needsItsSize).foreseenNow;
  // Brought in for a camera on its way, a page is brought in again whatever became of the last guess.
  if (!asked || foresight == Foresight::OnTheWay) asked = foresight;
}

void AtlasPage::NoteCopiesForeseen(Foresight foresight) {
  _isForeseenNow = true;
  if (!_copies.foreseenNow || foresight == Foresight::OnTheWay) _copies.foreseenNow = foresight;
}

bool AtlasPage::StaysAsForeseenAnew(PageTexture& texture, const Renderer& renderer, std::optional<Foresight> asked,
                                    std::int64_t& foreseenBytes) {
  if (!asked || !texture.uploaded.IsIn(renderer)) return false;
  // The page at its size stands for its copies.
  if (&texture == &_copies && _whole.uploaded.IsIn(renderer)) return false;
  // As `Release` would leave it.
  const bool isInVain =
      _isForeseenInVain || (&texture == _foreseen && _isForeseenUnseen && _foresight == Foresight::AboutToShow);
  if (*asked == Foresight::AboutToShow && isInVain) return false;
  // Within the budget as `SpriteCatalog::Foresee` has it, counted without what this page was brought in ahead as.
  const std::int64_t othersBytes = foreseenBytes - (_isForeseenUnseen ? ForeseenBytes() : 0);
  if (othersBytes != 0 && othersBytes + BytesOf(texture) > SpriteCatalog::kMostForeseenBytes) return false;
  texture.idlePictures = 0;
  _foreseen = &texture;
  _isForeseenUnseen = true;
  _foresight = *asked;
  foreseenBytes = othersBytes + BytesOf(texture);
  // Made again, it would have had room made for it, as the one that it stands for now needs.
  _catalog.NoteTextureMade(*this);
  return true;
}

void AtlasPage::EndPicture(Renderer& renderer, int& bands, int& releases, std::int64_t& foreseenBytes) {
  _isForeseenNow = false;
  for (PageTexture* texture : {&_whole, &_copies}) {
    texture->isNamed = false;
    const std::optional<Foresight> asked = std::exchange(texture->foreseenNow, std::nullopt);
    const bool isOnItsWay = texture->uploaded.IsIn(renderer) && !texture->IsLaidIn();
    if (bands > 0 && isOnItsWay && !renderer.IsStoringAhead(texture->uploaded.Id())) {
      bands -= LayIn(*texture, renderer, bands);
    }
    texture->idlePictures = std::exchange(texture->isDrawnFrom, false) ? 0 : texture->idlePictures + 1;
    if (texture->idlePictures < kIdlePicturesBeforeRelease) continue;
    if (StaysAsForeseenAnew(*texture, renderer, asked, foreseenBytes)) continue;
    if (texture->uploaded.IsIn(renderer)) {
      if (releases == 0) continue;
      --releases;
    }
    if (texture == _foreseen && _isForeseenUnseen) foreseenBytes -= ForeseenBytes();
    Release(*texture, renderer);
  }
}

SpriteCatalog::SpriteCatalog() {
  MapLargeBlocksApart();
  for (const std::string& path : BuiltInAssets().ListFiles(kArtFolder)) {
    if (path.ends_with(".json")) AddIndex(path);
  }
}

const SpriteFacts* SpriteCatalog::Find(std::string_view name) const {
  const auto found = _sprites.find(name);
  return found == _sprites.end() ? nullptr : &found->second;
}

std::vector<std::string> SpriteCatalog::NamesStartingWith(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, facts] : _sprites) {
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

void SpriteCatalog::Foresee(AtlasPage& page, Renderer& renderer, bool needsItsSize, Foresight foresight) {
  page.NoteForeseen(needsItsSize, foresight);
  if (page.CanBeForeseen(renderer, needsItsSize, foresight) && HasRoomToForesee(page.TextureBytes(needsItsSize))) {
    page.Foresee(renderer, needsItsSize, foresight);
  }
}

void SpriteCatalog::ForeseeCopiesBeside(AtlasPage& page, Renderer& renderer, Foresight foresight) {
  page.NoteCopiesForeseen(foresight);
  if (page.CanForeseeCopiesBeside(renderer, foresight) && HasRoomToForesee(page.TextureBytes())) {
    page.ForeseeCopiesBeside(renderer, foresight);
  }
}

bool SpriteCatalog::HasRoomToForesee(std::int64_t bytes) const {
  std::int64_t othersBytes = 0;
  for (const AtlasPage& other : _pages) {
    if (other.IsForeseenUnseen()) othersBytes += other.ForeseenBytes();
  }
  return othersBytes == 0 || othersBytes + bytes <= kMostForeseenBytes;
}

void SpriteCatalog::ForeseeAfterThePicture(AtlasPage& page, bool needsItsSize, Foresight foresight,
                                           bool needsCopiesBeside) {
  const std::int64_t tick = GameTime::Frame();
  const auto found = std::ranges::find(_foreseenAfterThePicture, &page, &ForeseenPage::page);
  if (found == _foreseenAfterThePicture.end()) {
    _foreseenAfterThePicture.push_back({&page, needsItsSize, needsCopiesBeside, foresight, tick});
  } else {
    found->needsItsSize = found->needsItsSize || needsItsSize;
    found->needsCopiesBeside = found->needsCopiesBeside || needsCopiesBeside;
    if (foresight == Foresight::OnTheWay) found->foresight = foresight;
    found->askedIn = tick;
  }
}

void SpriteCatalog::NoteForeseenAfterThePicture() {
  const std::int64_t tick = GameTime::Frame();
  std::erase_if(_foreseenAfterThePicture,
                [tick](const ForeseenPage& foreseen) { return tick - foreseen.askedIn > kTicksForeseenFor; });
  for (const ForeseenPage& foreseen : _foreseenAfterThePicture) {
    foreseen.page->NoteForeseen(foreseen.needsItsSize, foreseen.foresight);
  }
}

void SpriteCatalog::BringIn(Renderer& renderer, const ForeseenPage& foreseen) {
  AtlasPage& page = *foreseen.page;
  // Held at its size for others, a page is drawn small from its copies, which would otherwise be made in the
  // picture that first shows the sprite, on the drawing thread.
  if (foreseen.needsCopiesBeside && page.CanForeseeCopiesBeside(renderer, foreseen.foresight)) {
    ForeseeCopiesBeside(page, renderer, foreseen.foresight);
  } else {
    Foresee(page, renderer, foreseen.needsItsSize, foreseen.foresight);
  }
}

std::int64_t SpriteCatalog::BytesToBringIn(const Renderer& renderer, const ForeseenPage& foreseen) {
  const AtlasPage& page = *foreseen.page;
  if (foreseen.needsCopiesBeside && page.CanForeseeCopiesBeside(renderer, foreseen.foresight)) {
    return page.TextureBytes();
  }
  return page.CanBeForeseen(renderer, foreseen.needsItsSize, foreseen.foresight)
             ? page.TextureBytes(foreseen.needsItsSize)
             : 0;
}

void SpriteCatalog::StartPicture(Renderer& renderer) {
  std::optional<std::int64_t> held;
  for (const ForeseenPage& foreseen : _foreseenAfterThePicture) {
    if (GameTime::Frame() - foreseen.askedIn > kTicksForeseenFor) continue;
    const std::int64_t bytes = BytesToBringIn(renderer, foreseen);
    if (bytes == 0) continue;
    if (!held) {
      held = 0;
      for (const AtlasPage& page : _pages) *held += page.HeldBytes(renderer);
    }
    if (*held + bytes > mostHeldBytes) continue;
    const std::int64_t before = foreseen.page->HeldBytes(renderer);
    BringIn(renderer, foreseen);
    const std::int64_t made = foreseen.page->HeldBytes(renderer) - before;
    if (made == 0) continue;
    *held += made;
    // Nothing is painted yet: the texture goes to the storing thread at once.
    foreseen.page->LayInWhatWasPainted(renderer);
  }
}

void SpriteCatalog::EndPicture(Renderer& renderer) {
  // All of them first: the room that one makes must not be taken from another, which would then be loaded again.
  NoteForeseenAfterThePicture();
  for (const ForeseenPage& foreseen : _foreseenAfterThePicture) BringIn(renderer, foreseen);
  _foreseenAfterThePicture.clear();
  FinishPainting(renderer);
  int bands = kBandsPerPicture;
  int releases = kReleasesPerPicture;
  std::int64_t foreseenBytes = 0;
  for (const AtlasPage& page : _pages) {
    if (page.IsForeseenUnseen()) foreseenBytes += page.ForeseenBytes();
  }
  for (AtlasPage& page : _pages) page.EndPicture(renderer, bands, releases, foreseenBytes);
}

void SpriteCatalog::FinishPainting(Renderer& renderer) {
  if (_madeSinceRoom.empty()) return;
  // A page asked for after this picture is about to be brought in: letting it go now would only load it again.
  NoteForeseenAfterThePicture();
  MakeRoom(renderer);
  for (AtlasPage* page : std::exchange(_madeSinceRoom, {})) page->LayInWhatWasPainted(renderer);
}

void SpriteCatalog::NoteTextureMade(AtlasPage& page) {
  if (std::ranges::find(_madeSinceRoom, &page) == _madeSinceRoom.end()) _madeSinceRoom.push_back(&page);
}

void SpriteCatalog::NoteSceneChanged() {
  for (AtlasPage& page : _pages) page.CountAsIdleFor(kIdlePicturesBeforeMakingRoom);
}

void SpriteCatalog::MakeRoom(Renderer& renderer) {
  std::int64_t held = 0;
  std::vector<AtlasPage*> idle;
  for (AtlasPage& page : _pages) {
    held += page.HeldBytes(renderer);
    if (page.IdlePictures(renderer) >= kIdlePicturesBeforeMakingRoom) idle.push_back(&page);
  }
  std::ranges::stable_sort(idle, std::ranges::greater{},
                           [&](const AtlasPage* page) { return page->IdlePictures(renderer); });
  for (AtlasPage* page : idle) {
    if (held <= mostHeldBytes) break;
    held -= page->LetIdleGo(renderer, kIdlePicturesBeforeMakingRoom);
  }
}

void SpriteCatalog::AddIndex(const std::string& path) {
  const Index index = ReadIndex(path);
  const std::size_t firstPage = _pages.size();
  for (const PageEntry& page : index.pages) {
    _pages.emplace_back(*this, fmt::format("{}/{}", kArtFolder, page.file), Vec2i(page.width, page.height),
                        page.reduced);
  }
  for (const auto& [name, entry] : index.sprites) {
    if (entry.page >= index.pages.size()) throw DataError(fmt::format("{}: {} is on no page", path, name));
    _sprites.emplace(name, FactsOf(name, entry, _pages[firstPage + entry.page]));
  }
}

}  // namespace ember
