/// Gathers a picture's polygons into few draw calls. A polygon joins an earlier call of the same state whenever
/// nothing that was added in between lies near it on the screen, so the result looks as if drawn in order.
///
/// Without a GPU every pixel costs, so what an opaque rectangle drawn later on the screen wholly hides is left out,
/// even from an earlier pass, and a large plain rectangle that it partly hides keeps only the parts around it. A layer
/// without colour keeps only the dark shapes that fall on something drawn there before them, since the rest would
/// darken nothing.
///
/// What the screen's first pass draws picture after picture the same, such as a town that the camera rests on, is drawn
/// once on the renderer's kept picture, and from then on copied from it: in place of the clear when the pass starts
/// with it, or else laid over what comes before it, such as drifting water, and then only over the part of the screen
/// that it draws on. Under a camera that pans, the kept picture is moved by whole pixels and only what comes in at its
/// edges is drawn on it, or, laid over what comes before it, it is laid shifted with the camera and what comes in at
/// the edges is drawn on the screen around it, and so is what did not move with the camera, in holes; where a few of
/// its polygons change in place, it is drawn on again only in the pixels that they touch; where polygons that change
/// come among those that it holds, such as figures walking among houses, it is laid around holes about them, in which
/// the run is drawn as it is now; and what the same view draws after such polygons, as the fog over the figures, is
/// drawn on it after the run where no polygon that it does not hold lies under it, or with holes where one does. The
/// lights' layer likewise holds what was last drawn on it, so a layer that would be drawn as the last picture drew it
/// is left as it is.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/first_index_table.h"
#include "engine/graphics/opaque_cover.h"
#include "platform/renderer.h"

namespace ember {

class Batcher final {
 public:
  /// Starts a new picture, reusing the memory of the last.
  void Begin(Vec2i size);
  void BeginPass(PassTarget target, std::optional<Rgba> clear);
  /// Ends what one camera, or the overlay, draws in the current pass: the kept picture takes in polygons that come
  /// after those that change only within the same view.
  void EndView() { _viewEnds.push_back(_polygons.size()); }
  /// `corners` go round a convex polygon inside `bounds`.
  void Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds);
  /// Cuts the screen into upright rectangles, those that the current pass has drawn on so far and those it has not,
  /// along the cells of a coarse grid.
  void CutByDrawn(std::vector<Rect>& drawn, std::vector<Rect>& undrawn) const;
  /// `keptStamp` is the renderer's `KeptPictureStamp`.
  const DrawList& Finish(std::uint64_t keptStamp = 0);
  /// After a picture that was not drawn, the kept picture and the layer may not hold what this batcher drew on them.
  void ForgetKept() {
    _kept.stamp = 0;
    _layer.stamp = 0;
  }

  Rect Screen() const { return {{0, 0}, Vec2(_list.size)}; }
  /// How many polygons have been added since the picture began.
  std::size_t PolygonCount() const { return _polygons.size(); }
  /// Whether a polygon added in the current pass from the `first` on is an opaque rectangle that fills every pixel of
  /// the screen.
  bool HidesTheScreen(std::size_t first = 0) const;

 private:
  static constexpr int kColumns = 128;
  static constexpr int kRows = 72;

  struct Polygon {
    DrawState state;
    std::uint32_t firstCorner = 0;
    std::uint32_t cornerCount = 0;
    Rect bounds;
    /// Nothing of it shows, or only its `pieces`.
    bool isHidden = false;
    std::uint32_t firstPiece = 0;
    std::uint32_t pieceCount = 0;
    /// Can be kept: it has nothing to do with masks.
    bool isLasting = true;
    /// Of its state and corners.
    std::uint64_t hash = 0;
  };

  /// Polygons as one picture drew them, with their own copy of the corners.
  struct Run {
    std::vector<DrawState> states;
    std::vector<std::uint32_t> firstCorners;
    std::vector<std::uint32_t> cornerCounts;
    std::vector<std::uint64_t> hashes;
    std::vector<Rect> bounds;
    std::vector<ScreenVertex> corners;
    /// Of the polygons' bounds, in all.
    float area = 0;

    void Assign(std::span<const Polygon> polygons, std::span<const ScreenVertex> vertices);
    std::size_t Size() const { return states.size(); }
    /// How many of `polygons`, from the first, are the same as those of the run from its `first`.
    std::size_t CommonLength(std::size_t first, std::span<const Polygon> polygons,
                             std::span<const ScreenVertex> vertices) const;
    /// Whether `polygon` is the run's polygon at `index` moved by `by`, give or take rounding.
    bool HoldsMoved(std::size_t index, const Polygon& polygon, std::span<const ScreenVertex> vertices, Vec2 by) const;
  };

  /// The kept run again in a pass, moved by whole pixels: its `count` polygons from `first` hold the kept run's that
  /// still show, in order, and those that have come in where the moved picture leaves a gap. A few may not have moved
  /// with the rest, such as a figure that walks while the camera pans: those of the run that the moved picture does not
  /// hold, and the parts of the screen where it shows what is no longer drawn so, are drawn anew in holes.
  struct Move {
    Vec2 by{0, 0};
    std::size_t first = 0;
    std::size_t count = 0;
    /// Of the polygons that the moved picture holds.
    float area = 0;
    /// Of each polygon of the run, whether the moved picture holds it, or it comes in where the picture leaves a gap.
    std::vector<std::uint8_t> isHeld;
    /// Whole pixels of the screen where the moved picture shows a polygon of the kept run that has changed or gone.
    std::vector<Rect> stale;
    /// How many polygons were passed over on either side.
    std::size_t passedOver = 0;
  };

  /// Where a run of one picture's polygons comes again in another.
  struct Match {
    std::size_t first = 0;
    std::size_t count = 0;
    float area = 0;
  };

  /// The kept run again with a few polygons changed in place: the run that the kept picture is to hold from now on,
  /// which leaves out those changed after the last that stays the same, and the whole pixels that the changes touch,
  /// with what drawing them again costs, in the pixels of all the polygons drawn there.
  struct Patch {
    Match run;
    Rect changed;
    float cost = 0;
  };

  /// The whole pixels of the screen that a patch of a held picture draws again, and what that costs.
  struct PatchArea {
    Rect part;
    float cost = 0;
  };

  /// The kept run again with polygons among its own that it does not hold, such as figures that move among the
  /// town's houses: in whole pixels around those, the holes, the run is drawn as it is, clipped to them, and the kept
  /// picture is laid everywhere else.
  struct Holed {
    Match run;
    /// Of each polygon of the run, whether the kept picture holds it.
    std::vector<std::uint8_t> isHeld;
    std::vector<Rect> holes;
  };

  /// How the kept picture stands in for a run, and whether it is drawn on for that.
  struct KeptUse {
    Match match;
    bool drawsKept = false;
  };

  /// What the kept picture holds: the run drawn on it, over the clear of the pass that starts with it or over nothing.
  struct Kept {
    /// Zero when it holds nothing that can be used.
    std::uint64_t stamp = 0;
    Vec2i size{0, 0};
    std::optional<Rgba> clear;
    Run run;
    /// Polygons drawn after the run, with others that change in between, such as the fog over the town's walking
    /// figures: each lies clear of all that comes between the run and it and that the kept picture does not hold, so
    /// that it looks the same drawn on the kept picture right after the run. Where they lie now, as drawn on it.
    Run lifted;
    /// Drawn while the camera panned, or laid for a while with nothing lifted where something could be, it holds
    /// nothing lifted: once the camera rests, it is drawn anew with what can be.
    bool isLiftPending = false;
    /// Pictures that laid it as it is, holding nothing lifted, since it was drawn or last found worth drawing anew.
    int laidWithoutLifted = 0;
    /// Drawn for a pan in the last picture, holding all that its run drew: it may be drawn again once, holding only
    /// what moved with the camera since, if it cannot follow the camera in this picture.
    bool mayFollowAgain = false;
  };

  /// The run that the kept picture followed a panning camera for, and of each of its polygons whether it moved with
  /// the camera.
  struct Followed {
    Match run;
    std::vector<std::uint8_t> isHeld;
    /// Whether the kept picture drawn for it may be drawn again in the next picture, holding only what moved with the
    /// camera since, if it cannot follow the camera there.
    bool mayFollowAgain = false;
  };

  struct Batch {
    DrawState state;
    std::vector<std::uint32_t> indices;
  };

  /// Has the kept picture stand in for a run of the polygons that the screen's first pass draws, if they are many and
  /// the same as in the last picture, and returns whether the kept picture must be drawn again for that.
  bool UseKept(std::uint64_t keptStamp);
  /// Where the lifted polygons of the kept picture come again in a picture, and the whole pixels where one of them now
  /// lies over one that the kept picture does not hold, such as a figure that has walked under the fog.
  struct LiftedAgain {
    std::vector<std::size_t> at;
    std::vector<Rect> overlaps;
  };

  /// Clears what the last picture chose of the kept picture's use.
  void ResetKeptUse();
  /// Where the polygons after `from` that the same view draws end.
  std::size_t ViewEndAfter(std::size_t from, std::size_t passEnd) const;
  /// The polygons from `from` to `end`, after the kept run, that the kept picture can hold as well: those that the last
  /// picture drew too, and, unless `overlaps` are let through, that lie clear of all before them in that stretch that
  /// it does not hold, and by a margin of those that have changed.
  LiftedAgain LiftableFrom(std::span<const Polygon> polygons, std::size_t from, std::size_t end,
                           bool isOverlapping) const;
  /// Where the lifted polygons that the kept picture holds come again from `from` to `end`, moved by `by`, or have gone
  /// from what the picture moved by `by` shows; null if one has changed.
  std::optional<LiftedAgain> LiftedAgainIn(std::span<const Polygon> polygons, std::size_t from, std::size_t end,
                                           Vec2 by) const;
  /// Finds this picture's lifted polygons again after `run`, and makes holes where they lie over others; false if they
  /// are not there as the kept picture holds them, or the holes cost too much.
  bool FindLiftedAgain(std::span<const Polygon> polygons, const Match& run, std::size_t end);
  /// Adds to `_keptPolygons` what of the lifted polygons the kept picture is to be drawn with: all of them when it is
  /// drawn anew, or the parts in its gaps when it moves, or in its changed part when it is patched.
  void DrawLiftedOnKept(bool isDrawnAnew);
  /// Chooses the polygons from the end of `run` to `end` that the kept picture, drawn anew, is to hold after it.
  void LiftWithHoles(std::span<const Polygon> polygons, const Match& run, std::size_t end);
  /// Lays the kept picture around holes where lifted polygons lie over others, in which all is drawn in order; false
  /// if the holes cost too much, or the kept picture is copied in place of the clear or patched in this picture.
  bool MakeHolesUnderLifted(std::span<const Polygon> polygons, const Match& run, std::span<const Rect> overlaps,
                            bool isKeptDrawnAnew);
  /// How many draw calls the holes under lifted polygons, and their parts in holes, may take in this picture, which
  /// draws the kept picture anew or not.
  int LiftingCallBudget(bool isKeptDrawnAnew) const;
  /// Has each lifted polygon that lies in a hole drawn there in its own place, clipped to the hole.
  void CutLiftedToHoles(std::span<Polygon> polygons);
  /// Whether `polygon` is the lifted polygon `index` of the kept picture moved by `by`.
  bool IsLiftedAgain(const Polygon& polygon, std::size_t index, Vec2 by) const;
  /// Finds the lifted polygons for the kept picture's use in this picture, draws on it those it must, and leaves them
  /// out of the screen's pass; false if the kept picture holds lifted polygons that are not there as they were.
  bool LiftAfter(std::span<Polygon> polygons, const KeptUse& use);
  /// Has a kept picture that holds nothing lifted, laid as it is while what follows its run could be lifted onto it,
  /// drawn anew in the next picture.
  void LiftLaterIfLeftOut(std::span<const Polygon> polygons, const KeptUse& use);
  /// Lays the kept picture around this picture's holes and where its run and lifted polygons draw; false if that
  /// takes more parts than the run has slots.
  bool LayAroundHolesWithLifted(std::span<const Polygon> run);
  /// How the kept picture can stand in for a run of the first pass's `polygons`, after `repeated`, if at all.
  std::optional<KeptUse> ChooseKept(std::uint64_t keptStamp, std::span<const Polygon> polygons, const Match& repeated);
  /// Puts the `repeated` run on the kept picture, drawn over `clear` if it starts the pass, or over nothing.
  KeptUse DrawKeptAnew(std::uint64_t keptStamp, std::span<const Polygon> polygons, const Match& repeated,
                       const Rgba& clear);
  /// The run that this picture's use of the kept picture follows a panning camera for, if it does.
  std::optional<Followed> FollowedRun(const KeptUse& use) const;
  /// When the kept run has moved with a panning camera, but the kept picture cannot follow it, as when what has
  /// changed since it was drawn would take holes that cost too much: the run from where the moved run starts to the
  /// end of its view, to draw the kept picture again with, if it is worth that and the kept picture was not already
  /// drawn again in this pan; or, for a kept picture drawn for the pan in the last picture, its moved run holding what
  /// moved with the camera since.
  std::optional<Followed> RunToFollowAgain(std::span<const Polygon> polygons, std::uint64_t keptStamp) const;
  /// The moved run of a kept picture drawn for the pan in the last picture, holding what has moved with the camera
  /// since, if that is worth drawing again.
  std::optional<Followed> RunMovedWithCamera(std::span<const Polygon> polygons) const;
  /// When the renderer has lost the kept picture, as when a page that it was drawn from has gone, while the camera
  /// pans: notes in `_movesTried` how far its run has moved, for it to be drawn again to follow the camera.
  void NoteMovesOfLostKept(std::span<const Polygon> polygons);
  /// Draws on the kept picture, after the screen, the polygons of `followed` that it is to hold, so that the next
  /// pictures of the pan can lay it again when it could not stand in for the run in this one. Returns true: the kept
  /// picture is drawn on.
  bool DrawKeptForPan(std::uint64_t keptStamp, std::span<const Polygon> polygons, const Followed& followed);
  /// Moves the kept picture with a panning camera, and draws on it what comes in at its edges; null if what did not
  /// move with the camera would take holes that cost too much.
  std::optional<KeptUse> MoveKept(std::span<const Polygon> polygons, const Move& moved);
  /// Holes around the polygons of a moved run that the moved picture does not hold and around where it shows stale
  /// ones, within the part of the screen that it shows; false if they cost too much.
  bool MakeMovedHoles(std::span<const Polygon> run, const Move& moved, std::vector<Rect>& holes) const;
  /// Lays the kept picture, moved and drawn on before the screen for what `keptCalls` draw calls cost, around holes for
  /// the polygons of the moved run that it does not hold; false if that costs too much.
  bool LayMovedAroundNew(std::span<const Polygon> polygons, const Move& moved, int keptCalls);
  /// Draws on the kept picture again only where the run has changed.
  KeptUse PatchKept(std::span<const Polygon> polygons, const Patch& patch);
  /// Where the kept run comes again in `polygons` with others among its own, if holes around those are cheap enough.
  std::optional<Holed> HeldRunIn(std::span<const Polygon> polygons) const;
  /// The run around `from` that a kept picture could hold, with holes around the polygons that were not in the last
  /// picture, if it is worth keeping.
  std::optional<Holed> HoldingRunFrom(std::span<const Polygon> polygons, std::size_t from) const;
  /// Of the polygons of the run that the kept picture holds.
  static float HeldArea(std::span<const Polygon> polygons, const Holed& holed);
  /// Puts holes around the polygons of the run that the kept picture does not hold, but for those that an opaque
  /// rectangle drawn after them fills over; false if they cost too much.
  bool MakeHoles(std::span<const Polygon> polygons, Holed& holed) const;
  /// Merges `holes` that overlap, and those nearest one another while there are too many or they would take more than
  /// `mostCalls` draw calls for what `run` draws in them; false if even one would take more.
  static bool MergeHoles(std::span<const Polygon> run, std::vector<Rect>& holes, int mostCalls);
  /// The opaque rectangles of `polygons` from `first` on, each with its place and the whole pixels that it fills.
  std::vector<std::pair<std::size_t, Rect>> OpaqueRectanglesFrom(std::span<const Polygon> polygons,
                                                                 std::size_t first) const;
  /// Has the kept picture, drawn anew if `keptStamp` is given, stand in for a run with holes; false if it cannot be
  /// laid in the run's slots.
  std::optional<KeptUse> UseHeld(std::span<const Polygon> polygons, Holed holed,
                                 std::optional<std::uint64_t> keptStamp);
  /// A part of the screen in which the kept picture is laid, a texel to a pixel.
  Polygon LaidPart(Shading shading, const Rect& area);
  /// Lays the kept picture around the holes in `slots`, and draws the run clipped to each hole in the last slot.
  void LayKeptAroundHoles(std::span<Polygon> slots);
  /// Hides the polygons that the kept picture stands in for, and copies it or lays it in their place.
  void StandIn(std::span<Polygon> polygons, const Match& kept);
  /// Where the kept run comes again in `polygons` with some changed in place, if a patch of the kept picture can
  /// make it hold them.
  std::optional<Patch> PatchedKeptRunIn(std::span<const Polygon> polygons) const;
  /// Whether the polygon `index` of the kept run comes again, the same, in `polygons` from `first`.
  bool IsKeptAgain(std::span<const Polygon> polygons, std::size_t first, std::size_t index) const;
  /// The run that the kept picture is to hold, and the part of the screen that its changes touch, in the polygons
  /// from `first` where the kept run comes again; null if nothing has changed or what has cannot be kept.
  std::optional<Patch> ChangesFrom(std::span<const Polygon> polygons, std::size_t first) const;
  /// The longest run of `polygons` that is also one of the last picture's.
  Match RepeatedRun(std::span<const Polygon> polygons) const;
  /// Where the kept run comes in `polygons`, if it does.
  std::optional<Match> KeptRunIn(std::span<const Polygon> polygons) const;
  /// Where the kept run comes again in `polygons` moved by whole pixels, if it does: at their start if it was drawn
  /// over the clear. Keeps in `_movesTried` the moves that were tried in vain.
  std::optional<Move> MovedKeptRunIn(std::span<const Polygon> polygons);
  /// Of the moves tried in vain, the one with which the kept run comes again in `polygons` passing over the fewest
  /// polygons, no more than `mostPassedOver`, if any.
  std::optional<Move> PassingMovedKeptRunIn(std::span<const Polygon> polygons, std::size_t mostPassedOver) const;
  /// The run from `first` in `pass` that the kept run moved by `by` stands in for, if there is one with no more than
  /// `mostPassedOver` polygons on either side that did not move with the rest.
  std::optional<Move> KeptRunMovedBy(std::span<const Polygon> pass, std::size_t first, Vec2 by,
                                     std::size_t mostPassedOver) const;
  /// Where the kept run's polygon `index` moved by `by` comes again in `polygons`, a little after `from`, if it does.
  std::optional<std::size_t> MovedAgainAfter(std::span<const Polygon> polygons, std::size_t from, std::size_t index,
                                             Vec2 by) const;
  /// Where the first polygon of the kept run that still shows when moved by `by` comes in `polygons`, if it does.
  std::optional<std::size_t> FirstMovedIn(std::span<const Polygon> polygons, Vec2 by) const;
  /// Whether `polygon` is the kept run's polygon `index` moved by `by`.
  bool IsMoved(const Polygon& polygon, std::size_t index, Vec2 by) const;
  /// Where the kept picture moved by `by` leaves a gap on the screen: columns at one side, and rows at the top or the
  /// bottom that stop short of the columns, so that no pixel lies in two.
  std::vector<Rect> MovedGaps(Vec2 by) const;
  /// Puts in `_keptPolygons` the parts of the moved run that it holds that fall where the moved kept picture leaves a
  /// gap, and wipes and draws again the `patched` parts of the screen, which take in where it shows stale polygons.
  void FillMovedGaps(std::span<const Polygon> run, const Move& moved, std::span<const Rect> patched);
  /// Leaves out the picture's one layer pass, its clear and all it draws, when the layer already holds the same.
  void ReuseLayer(std::uint64_t keptStamp);
  /// Draws only the part of the layer that has changed, when it holds the rest already; false if that would not do.
  bool PatchLayer(DrawPass& pass, std::span<Polygon> polygons);
  /// Whether the layer holds what `polygons` draw, over a clear that differs from `pass`'s only in its alpha, the
  /// daylight, as while night falls.
  bool IsOnlyDaylightChanged(std::uint64_t keptStamp, const DrawPass& pass, std::span<const Polygon> polygons) const;
  /// The whole pixels round `changed`, and the cost of drawing them again with `drawn`: their own area and that of
  /// each of `drawn` within them. Null where they take more of the screen than a patch is worth.
  std::optional<PatchArea> PatchAreaOf(const Rect& changed, std::span<const Polygon> drawn) const;
  /// Adds to `into` what makes `part` of a held picture as if `drawn` were drawn on `background` anew: a wipe to the
  /// background, and the parts of `drawn` that fall in `part`.
  void AddPatch(std::vector<Polygon>& into, const Rect& part, const Rgba& background, std::span<const Polygon> drawn);
  /// Adds to `into` a rectangle that sets `part` of what it is drawn on to `background`, alpha and all.
  void AddWipe(std::vector<Polygon>& into, const Rect& part, const Rgba& background);
  /// Adds to `into` the part of `polygon` that falls in `part`.
  static void AddClipped(std::vector<Polygon>& into, const Polygon& polygon, const Rect& part);
  /// Puts in `slots`, polygons of the kept run that it stands in for, the parts in which the kept picture is laid.
  void LayKept(std::span<Polygon> slots);
  /// Marks in `_drawnCells` the cells of a grid of whole pixels that `run` and this picture's lifted polygons draw on,
  /// and merges them in `_drawnParts`.
  void MarkDrawnCells(std::span<const Polygon> run);
  /// Leaves in `_keptRest` only what lies in cells that `run` draws on: the kept picture holds nothing elsewhere.
  void KeepRestWhereDrawn(std::span<const Polygon> run);
  /// Looks at the polygons from the last to the first, and hides what the opaque rectangles in front of them cover.
  void HideCovered();
  /// The same within one of the screen's passes, given the covers of the passes after it.
  void HideCoveredIn(std::size_t pass);
  /// Leaves in `_pieces` the parts of a large plain rectangle around what is in front of it, if it is one.
  void CutAround(Polygon& polygon, const Rect& cover);
  /// Puts the polygons of one pass into its calls.
  void PlacePass(std::size_t pass, std::span<const Polygon> polygons);
  void PlaceCorners(const DrawState& state, std::uint32_t first, std::uint32_t count, const Rect& bounds);
  Vec2i CellAt(Vec2 point) const;
  Vec2 CellCorner(int column, int row) const;
  void AddPolygon(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds);
  /// The part of `bounds` that holds all the cells under it that have been drawn on in this pass, if there are any.
  std::optional<Rect> DrawnPartOf(const Rect& bounds) const;
  Batch& Place(const DrawState& state, const Rect& bounds);

  DrawList _list;
  std::vector<Polygon> _polygons;
  /// The parts that are drawn in place of hidden polygons.
  std::vector<Polygon> _pieces;
  /// The first polygon of each pass.
  std::vector<std::size_t> _passStarts;
  OpaqueCover _cover;
  /// Those from `_batchCount` on are spare.
  std::vector<Batch> _batches;
  int _batchCount = 0;
  /// For each cell of a grid over the screen, the last batch that draws in it.
  std::vector<int> _lastBatchIn;
  /// For each cell, whether the current pass has drawn on it.
  std::vector<std::uint8_t> _isDrawn;
  /// The current pass draws on a picture that starts without colour, which dark shapes cannot darken.
  bool _isColourless = false;

  /// What the screen's first pass drew in the last picture, and where each hash of it came first.
  Run _last;
  FirstIndexTable _firstInLast;
  Kept _kept;
  /// To draw on the kept picture in this picture.
  std::vector<Polygon> _keptPolygons;
  /// How far the kept picture is moved in this picture, before what comes in at its edges is drawn on it.
  std::optional<Vec2i> _keptMove;
  /// The kept picture is drawn on only where it has changed in this picture.
  bool _isKeptPatched = false;
  /// How far what the kept picture holds lies from where it is laid on the screen in this picture.
  Vec2 _laidShift{0, 0};
  /// The kept picture is drawn on after the screen in this picture, for the next: the screen lays it as it was.
  bool _isKeptDrawnAfter = false;
  /// How far this picture and the last laid the kept picture from where it holds the run, if they left it as it was.
  Vec2 _keptShift{0, 0};
  Vec2 _shiftBefore{0, 0};
  /// Where the kept picture is laid over what comes before it in this picture, and the parts of the screen where it is
  /// solid, as its opaque rectangles make it: they hide what lies under them as those would if drawn one by one.
  std::optional<std::size_t> _laidAt;
  std::vector<Rect> _keptCovers;
  /// The rest of the screen, where the laid kept picture may let through what comes before it; and the whole pixels
  /// that each of the kept run's opaque rectangles fills.
  std::vector<Rect> _keptRest;
  std::vector<Rect> _keptFilled;
  /// The look and place of the polygons at the start of the pass, for finding how far the kept run has moved.
  std::vector<std::pair<std::uint64_t, std::size_t>> _withLook;
  /// Where the kept run came in the last picture that laid or drew the kept picture, the first of its polygons in the
  /// screen's first pass: where it is looked for first when the camera pans.
  std::size_t _keptRunAt = 0;
  /// The moves by which the kept run was looked for in this picture and not found, and where it would start.
  std::vector<std::pair<Vec2, std::size_t>> _movesTried;
  /// Whether the kept picture was drawn for a pan in the last picture and may be drawn again once in this one.
  bool _mayFollowAgain = false;
  /// Of each cell of a grid over the screen, whether a run drawn on the kept picture draws there, and those cells
  /// merged into rectangles.
  std::vector<std::uint8_t> _drawnCells;
  std::vector<Rect> _drawnParts;
  std::vector<Rect> _undrawnParts;
  /// Of each polygon of the screen's first pass, whether the last picture drew it as well.
  std::vector<std::uint8_t> _isInLast;
  /// The holes around what the kept picture does not hold, in this picture.
  std::optional<Holed> _holed;
  /// Where the polygons of each camera's view, and of the overlay, end in this picture.
  std::vector<std::size_t> _viewEnds;
  /// This picture's lifted polygons, where they lie in the pass and as copies in order.
  std::vector<std::size_t> _liftedAt;
  std::vector<Polygon> _lifted;
  /// The whole pixels of the kept picture that are drawn on again in this picture, when it is patched; or, when it is
  /// moved, those where it showed what did not move with the camera, wiped and drawn on again.
  Rect _patchedPart;
  std::vector<Rect> _movedPatches;
  /// About how many draw calls this picture's holes take for its lifted polygons; and of the last picture, those, all
  /// the calls that it took, and those apart from the calls that drew the kept picture anew, which a picture that lays
  /// it does not take again.
  int _liftingCalls = 0;
  int _lastLiftingCalls = 0;
  int _lastCalls = 0;
  int _lastCallsAfterKept = 0;
  /// How many times in a row a kept picture has been drawn anew to lift what follows its run without then being laid
  /// with anything lifted: the lifted polygons were left out, or changed in the very next picture.
  int _timesLiftedInVain = 0;
  /// What the layer holds: the last layer pass drawn, over its clear.
  Kept _layer;
};

}  // namespace ember
