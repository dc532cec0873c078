/*
 * Shows and hides the pieces that draw the edge of the board around one cell. The left and right
 * edges own all the corners, inner and outer, while the top and bottom edges add only straight
 * pieces, so no corner is drawn from two directions. Nothing is remembered between calls: when the
 * neighbours change, `Reset` has to run before `Apply`, or pieces of the old outline stay visible.
 */
#include "puzzle/board/slots/slot_borders.h"

#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

void ShowPiece(const Ref<Node>& piece) {
  if (Node* node = piece.Get()) node->SetActive(true);
}

void HidePiece(const Ref<Node>& piece) {
  if (Node* node = piece.Get()) node->SetActive(false);
}

// A side list with fewer than three pieces is accepted; the positions it lacks are just not shown.
void ShowPiece(const std::vector<Ref<Node>>& pieces, std::size_t index) {
  if (index < pieces.size()) ShowPiece(pieces[index]);
}

constexpr std::size_t kStart = 0;
constexpr std::size_t kMiddle = 1;
constexpr std::size_t kEnd = 2;

}  // namespace

void SlotBorders::Apply(bool left, bool right, bool top, bool bottom, bool leftTop, bool leftBottom, bool rightTop,
                        bool rightBottom) {
  // A vertical edge without a neighbour: an inner corner where the diagonal neighbour is, the straight piece where the
  // edge goes on along the next cell, an outer corner otherwise.
  const auto verticalEdge = [](const std::vector<Ref<Node>>& side, bool upperInner, bool upperGoesOn,
                               const Ref<Node>& upperInnerPiece, const Ref<Node>& upperOuterPiece, bool lowerInner,
                               bool lowerGoesOn, const Ref<Node>& lowerInnerPiece, const Ref<Node>& lowerOuterPiece) {
    ShowPiece(side, kMiddle);
    // The diagonal is tested first, so with both the diagonal cell and the cell above in play the
    // inner corner wins over the straight end.
    if (upperInner) {
      ShowPiece(upperInnerPiece);
    } else if (upperGoesOn) {
      ShowPiece(side, kStart);
    } else {
      ShowPiece(upperOuterPiece);
    }
    if (lowerInner) {
      ShowPiece(lowerInnerPiece);
    } else if (lowerGoesOn) {
      ShowPiece(side, kEnd);
    } else {
      ShowPiece(lowerOuterPiece);
    }
  };
  // A cell with no neighbours at all gets four outer corners and two middles from its left and
  // right edges, and only two more middles from top and bottom.
  if (!left) {
    verticalEdge(leftSide, leftTop, top, leftTop_inObject, leftTopObject, leftBottom, bottom, leftBottom_inObject,
                 leftBottomObject);
  }
  if (!right) {
    verticalEdge(rightSide, rightTop, top, rightTop_inObject, rightTopObject, rightBottom, bottom, rightBottom_inObject,
                 rightBottomObject);
  }
  const auto horizontalEdge = [&](const std::vector<Ref<Node>>& side, bool leftDiagonal, bool rightDiagonal) {
    ShowPiece(side, kMiddle);
    // Without a left neighbour the left edge has already drawn this corner. With the diagonal in
    // play, that cell's own right edge draws the inner corner, because this cell is its diagonal.
    if (left && !leftDiagonal) ShowPiece(side, kStart);
    if (right && !rightDiagonal) ShowPiece(side, kEnd);
  };
  if (!top) horizontalEdge(topSide, leftTop, rightTop);
  if (!bottom) horizontalEdge(bottomSide, leftBottom, rightBottom);
}

void SlotBorders::Reset() {
  for (const Ref<Node>& corner : {leftTop_inObject, rightTop_inObject, rightBottom_inObject, leftBottom_inObject,
                                  leftTopObject, rightTopObject, rightBottomObject, leftBottomObject}) {
    HidePiece(corner);
  }
  for (const std::vector<Ref<Node>>* side : {&leftSide, &rightSide, &topSide, &bottomSide}) {
    // Covers whole lists, including entries past the third, which `Apply` does not show.
    for (const Ref<Node>& piece : *side) HidePiece(piece);
  }
}

void SlotBorders::Describe(Fields& fields) {
  fields("leftSide", leftSide);
  fields("rightSide", rightSide);
  fields("topSide", topSide);
  fields("bottomSide", bottomSide);
  fields("leftTop_inObject", leftTop_inObject);
  fields("rightTop_inObject", rightTop_inObject);
  fields("rightBottom_inObject", rightBottom_inObject);
  fields("leftBottom_inObject", leftBottom_inObject);
  fields("leftTopObject", leftTopObject);
  fields("rightTopObject", rightTopObject);
  fields("rightBottomObject", rightBottomObject);
  fields("leftBottomObject", leftBottomObject);
}

}  // namespace ember
