/// The baked sprites and their pages, as every "art/*.json" lists them. Reached as `Service<SpriteCatalog>()`.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "engine/graphics/texture.h"

namespace ember {

class SpriteCatalog;

class AtlasPage final {
 public:
  /// Ten seconds at sixty pictures a second: longer than a popup takes to fly in and out, shorter than a level.
  static constexpr int kIdlePicturesBeforeRelease = 600;

  /// A reducible page is drawn well below its size, and keeps copies of a half and a quarter of it for that, in a
  /// texture that holds only them and that is made only once something is drawn small, apart from the page itself.
  AtlasPage(SpriteCatalog& catalog, std::string path, Vec2i size, bool isReducible)
      : _catalog(catalog), _path(std::move(path)), _size(size), _isReducible(isReducible) {}

  Vec2i Size() const { return _size; }
  /// Whether it has smaller copies (`OnlyCopyArea`), in a texture of their own.
  bool HasReducedCopies() const;
  /// Premultiplied, top row first. Throws `DataError` when the file is missing or has another length.
  std::string ReadTexels() const;

  /// Creates the page's texture ahead of its first sight and lays it in a band of rows after a picture, as
  /// `EndPicture` allows, so that the sight itself has less or nothing left to load: that of its copies, when it has
  /// them. For a sprite that is painted where it does not show yet, such as one that fades in or grows from nothing.
  /// Does nothing to a page that is loaded or on its way, or that was brought in ahead before and let go unseen, as
  /// `Foresight` has it. `needsItsSize` brings in the page at its size, rather than its copies, for a sprite that will
  /// show at its size when it comes into sight, such as one that a moving camera is about to reach.
  void Foresee(Renderer& renderer, bool needsItsSize = false, Foresight foresight = Foresight::AboutToShow);
  /// As `Foresee`, for a sprite that will be drawn small from a page that is held at its size: brings in the texture
  /// of its copies beside it, which the sprite's first sight would otherwise make and fill in the picture itself.
  void ForeseeCopiesBeside(Renderer& renderer, Foresight foresight);
  /// Loads the page on first use, or lays in what is left of it, and keeps no copy: it is read and handed over a band
  /// of rows at a time, so that its file is never in memory whole beside the texture.
  TextureId Resolve(Renderer& renderer);
  /// As `Resolve`, but lays in only the bands of rows under `uvArea`, a part of the page in its coordinates from 0 to
  /// 1, and what a drawing of it may sample at its edges; the others follow after the pictures (`EndPicture`). For a
  /// sprite, so that its first sight has only its own rows to load.
  TextureId Resolve(Renderer& renderer, const Rect& uvArea);

  struct Copies {
    /// The page at its size, or, in a picture that has not needed it while it was not held, its copies.
    TextureId texture;
    /// The texture holds only the copies, and not the page at its size.
    bool holdsOnlyCopies;
    /// Beside the page at its size: the texture of its copies, when one is held, as `DrawState::copies`.
    TextureId copies;
  };
  /// As `Resolve`, for a page with copies: the texture of only them while nothing has needed the page at its size
  /// since it was loaded, which `needsItsSize` does, and the page from then on, with the texture of its copies beside
  /// it while one is held, which `needsCopies` makes if it is not.
  Copies ResolveCopies(Renderer& renderer, const Rect& uvArea, bool needsItsSize, bool needsCopies);
  /// Called after each picture, with the bands of rows that pages on their way may still lay in, less those that this
  /// one lays in. A page that a number of pictures in a row have not drawn from lets its texture go, and is loaded
  /// again when it next shows: a scene that has left, a comic that has ended, a popup that has closed. It does so only
  /// while `releases` are left, less the one it takes, and otherwise waits for a later picture. The texture of the
  /// copies goes alike when nothing has been drawn small for as long, though the page itself is drawn from.
  /// A texture that is due to go while this picture has asked for it ahead again, such as a page under a window that
  /// is still wholly clear, stays and counts as brought in anew: let go, it would only be made again after the next
  /// picture. `foreseenBytes`, what the pages brought in ahead and not yet seen hold, stays within the catalogue's
  /// budget as it would for a page brought in anew.
  void EndPicture(Renderer& renderer, int& bands, int& releases, std::int64_t& foreseenBytes);
  /// Not loaded, not on its way, and not brought in ahead in vain before: as `Foresee` has it.
  bool CanBeForeseen(const Renderer& renderer, bool needsItsSize = false,
                     Foresight foresight = Foresight::AboutToShow) const {
    const bool isHeld = _whole.uploaded.IsIn(renderer) || (!needsItsSize && _copies.uploaded.IsIn(renderer));
    return !isHeld && (foresight == Foresight::OnTheWay || !_isForeseenInVain);
  }
  /// Held at its size, with no texture of its copies beside it, as `ForeseeCopiesBeside` has it.
  bool CanForeseeCopiesBeside(const Renderer& renderer, Foresight foresight) const {
    return HasReducedCopies() && _whole.uploaded.IsIn(renderer) && !_copies.uploaded.IsIn(renderer) &&
           (foresight == Foresight::OnTheWay || !_isForeseenInVain);
  }
  /// Brought in ahead, and not drawn from since.
  bool IsForeseenUnseen() const { return _isForeseenUnseen; }
  /// What the texture that `Foresee` would bring it in as holds.
  std::int64_t TextureBytes(bool needsItsSize = false) const;
  /// What the texture that it was last brought in ahead as holds.
  std::int64_t ForeseenBytes() const;
  /// What the textures that it holds now take.
  std::int64_t HeldBytes(const Renderer& renderer) const;
  /// The most pictures in a row that have drawn nothing from one of its textures, of those that this picture has not
  /// drawn from either; zero when there is none, or when this picture has foreseen the page.
  int IdlePictures(const Renderer& renderer) const;
  /// A sprite of this picture is about to show from the page, which is then kept when room is made, and asks for the
  /// texture that `Foresee` would bring it in as.
  void NoteForeseen(bool needsItsSize, Foresight foresight);
  /// The same, for the texture of its copies beside the page at its size.
  void NoteCopiesForeseen(Foresight foresight);
  /// Lets those of its textures go early that have been idle for `leastIdle` pictures and that this picture has neither
  /// drawn from nor foreseen, as `EndPicture` would once they had been idle long enough. Returns what they took.
  std::int64_t LetIdleGo(Renderer& renderer, int leastIdle);
  /// Lays in the rows that the sprites of this picture need from a texture that the picture itself has brought in.
  void LayInWhatWasPainted(Renderer& renderer);
  /// Counts its textures as idle for at least `pictures`, as though they had not been drawn from for that long.
  void CountAsIdleFor(int pictures);

 private:
  /// A multiple of four, as the rows written to a texture with copies must be, and few enough that a band of the widest
  /// page stays below the megabyte from which the C library maps a block apart, so that each band reuses the memory of
  /// the one before.
  static constexpr int kRowsPerRead = 64;

  /// Rows beyond a sprite's own that a drawing of it may sample: a texel of its smallest copy on each side.
  static constexpr int kSampledMargin = 4;

  /// The page, or its copies alone, and which bands of `kRowsPerRead` rows of the page, from the top, it holds.
  struct PageTexture {
    bool holdsOnlyCopies = false;
    UploadedTexture uploaded;
    std::vector<bool> isBandIn;
    int bandsLaidIn = 0;
    bool isDrawnFrom = false;
    /// Named by a draw call of this picture, though perhaps not drawn from: it must not go before the picture is drawn.
    bool isNamed = false;
    int idlePictures = 0;
    /// Made while the picture is painted: the rows that its sprites need, laid in once it has been painted.
    bool isNewInThePicture = false;
    std::vector<std::pair<int, int>> rowsPainted;
    /// Asked for ahead by this picture, the most certain way it was.
    std::optional<Foresight> foreseenNow;

    bool IsLaidIn() const { return bandsLaidIn == std::ssize(isBandIn); }
  };

  PageTexture& TextureToForesee(bool needsItsSize) { return HasReducedCopies() && !needsItsSize ? _copies : _whole; }
  const PageTexture& TextureToForesee(bool needsItsSize) const {
    return HasReducedCopies() && !needsItsSize ? _copies : _whole;
  }
  /// Makes the texture ahead of its first sight, as the one that it was last brought in ahead as.
  void BringInAhead(PageTexture& texture, Renderer& renderer, Foresight foresight);
  /// Lays in what `uvArea` needs, and counts the texture as drawn from.
  TextureId Use(PageTexture& texture, Renderer& renderer, const Rect& uvArea);
  /// Lays in the first `bands` bands of rows that are not in yet, or, given `rows`, those that hold them; once all are
  /// in, checks that the file holds no more. A page that cannot be read becomes a transparent stand-in, so that it is
  /// reported once and not in every picture: the texture itself, cleared, once this picture has drawn from it, and
  /// otherwise a smaller one in its place. Returns how many bands it laid in.
  int LayIn(PageTexture& texture, Renderer& renderer, int bands,
            std::optional<std::pair<int, int>> rows = std::nullopt);
  /// Makes the empty texture, with no band in, and has the catalogue make room for it before it takes memory.
  void CreateTexture(PageTexture& texture, Renderer& renderer);
  void Release(PageTexture& texture, Renderer& renderer);
  /// A texture due to go stays when `Foresee`, `asked` as this picture asked for it, would only make it again after the
  /// next picture, and counts from then on as brought in ahead anew, in `foreseenBytes` too.
  bool StaysAsForeseenAnew(PageTexture& texture, const Renderer& renderer, std::optional<Foresight> asked,
                           std::int64_t& foreseenBytes);
  std::int64_t BytesOf(const PageTexture& texture) const;

  SpriteCatalog& _catalog;
  std::string _path;
  Vec2i _size;
  bool _isReducible;
  PageTexture _whole;
  PageTexture _copies{.holdsOnlyCopies = true};
  /// The texture that it was last brought in ahead as, or null.
  const PageTexture* _foreseen = nullptr;
  bool _isForeseenUnseen = false;
  Foresight _foresight = Foresight::AboutToShow;
  bool _isForeseenInVain = false;
  bool _isForeseenNow = false;
};

class SpriteCatalog final {
 public:
  /// What the pages brought in ahead of their first sight may hold at once: about two pages of a comic, which a comic
  /// shows together. A single page may be larger.
  static constexpr std::int64_t kMostForeseenBytes = std::int64_t{32} << 20;
  /// Bands laid in after each picture while pages are on their way: about a millisecond without a GPU.
  static constexpr int kBandsPerPicture = 2;
  /// Page textures let go after each picture. Without a GPU each takes milliseconds to give its memory back, and the
  /// pages of a window that has closed all fall idle together.
  static constexpr int kReleasesPerPicture = 1;
  /// What the pages' textures may hold at once before a new one makes room by letting those go early that have been
  /// idle for a while: a town seen close with an open window needs less, and without a GPU the textures are the larger
  /// part of the game's memory. The textures that pictures still draw from may hold more.
  static constexpr std::int64_t kMostHeldBytes = std::int64_t{96} << 20;
  /// A second: a page that the pictures have passed by for that long may go to make room, the longest idle first, so
  /// that one which a panning camera has just left stays.
  static constexpr int kIdlePicturesBeforeMakingRoom = 60;
  /// Ticks after which what was asked of `ForeseeAfterThePicture` is still brought in: a slow machine runs a few
  /// between pictures.
  static constexpr std::int64_t kTicksForeseenFor = 4;

  SpriteCatalog();
  SpriteCatalog(const SpriteCatalog&) = delete;
  SpriteCatalog& operator=(const SpriteCatalog&) = delete;

  const SpriteFacts* Find(std::string_view name) const;
  /// Sorted.
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
  /// `AtlasPage::Foresee`, while the pages that were brought in ahead and are not yet seen stay within a budget.
  void Foresee(AtlasPage& page, Renderer& renderer, bool needsItsSize = false,
               Foresight foresight = Foresight::AboutToShow);
  /// `AtlasPage::ForeseeCopiesBeside`, within the same budget.
  void ForeseeCopiesBeside(AtlasPage& page, Renderer& renderer, Foresight foresight);
  /// Has `Foresee` done after this picture, for a sprite that is not painted and soon may be, such as one under a
  /// canvas group that is wholly clear and about to fade in. Asked for at its size and as copies alike, a page is
  /// brought in at its size, and asked for as on its way and as about to show, as on its way. Asked for in a tick that
  /// no picture followed soon, as in a stretch of play without pictures, it is forgotten. `needsCopiesBeside`, for a
  /// sprite known to show small, has a page held at its size bring in the texture of its copies beside it instead
  /// (`ForeseeCopiesBeside`).
  void ForeseeAfterThePicture(AtlasPage& page, bool needsItsSize = false, Foresight foresight = Foresight::AboutToShow,
                              bool needsCopiesBeside = false);
  /// Before a picture is painted: brings in what the ticks since the last one asked for after the picture
  /// (`ForeseeAfterThePicture`), where that needs no room made, so that the storing thread gives it its memory while
  /// this picture is painted and drawn. Brought in after it, a page that the next picture shows, such as that of a
  /// window opened in the tick before, would have the drawing thread wait for it there. What needs room waits for the
  /// end of the picture, when it is known which pages the picture draws from.
  void StartPicture(Renderer& renderer);
  /// After a picture has been painted and before it is drawn, when all the pages that it draws from are known: makes
  /// the room that the textures that it brought in need, from pages that it neither draws from nor has been asked to
  /// bring in after it (`ForeseeAfterThePicture`), and then lays in what their sprites need. Room made while painting
  /// could let a page go that a later sprite of the same picture then loads again.
  void FinishPainting(Renderer& renderer);
  /// Lays in a band of the pages on their way, and lets the pages that have not been drawn from for a while go. Called
  /// after each picture.
  void EndPicture(Renderer& renderer);
  /// A page's texture has been made, and takes its memory when it is first written to: room is made for it before.
  void NoteTextureMade(AtlasPage& page);
  /// Called before a picture of another scene than the last picture's: the pages that no picture has drawn from since
  /// may make room at once, as though idle for a while, for no camera is about to come back to them. The town's pages
  /// then give way to those of the level that follows it, rather than being held beside them until they have been idle
  /// long enough to go.
  void NoteSceneChanged();

  std::int64_t mostHeldBytes = kMostHeldBytes;

  /// Where the pages' rows are read a band at a time, kept from one band to the next.
  std::vector<char>& BandBuffer() { return _bandBuffer; }

 private:
  struct ForeseenPage {
    AtlasPage* page = nullptr;
    bool needsItsSize = false;
    bool needsCopiesBeside = false;
    Foresight foresight = Foresight::AboutToShow;
    /// The tick in which it was last asked for.
    std::int64_t askedIn = 0;
  };
  void AddIndex(const std::string& path);
  /// Whether a texture of `bytes` brought in ahead keeps the pages brought in ahead and not yet seen within
  /// `kMostForeseenBytes`. A page larger than that may still come alone.
  bool HasRoomToForesee(std::int64_t bytes) const;
  /// Brings in what one call of `ForeseeAfterThePicture` asked for, as far as it is not held and within the budget of
  /// `Foresee`.
  void BringIn(Renderer& renderer, const ForeseenPage& foreseen);
  /// What bringing it in would take.
  static std::int64_t BytesToBringIn(const Renderer& renderer, const ForeseenPage& foreseen);
  /// Forgets what was asked of `ForeseeAfterThePicture` too long ago, and counts the rest as foreseen by this picture.
  void NoteForeseenAfterThePicture();
  /// While the textures hold more than `mostHeldBytes`, lets pages go that have been idle for a while, the longest
  /// idle first.
  void MakeRoom(Renderer& renderer);

  std::deque<AtlasPage> _pages;
  /// In the order asked for, once each.
  std::vector<ForeseenPage> _foreseenAfterThePicture;
  /// Whose textures have been made since room was last made; in the order made, once each.
  std::vector<AtlasPage*> _madeSinceRoom;
  std::map<std::string, SpriteFacts, std::less<>> _sprites;
  std::vector<char> _bandBuffer;
};

}  // namespace ember
