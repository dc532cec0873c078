/// The base of everything that a canvas paints or asks about a finger. A canvas walks its tree parents first and in
/// sibling order, so later nodes cover earlier ones. Only running widgets take part, and painting never changes them.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class Painter;

/// What a node hands down to everything that is painted at and below it.
struct UiLook {
  float alpha = 1;
  bool isGrey = false;
  /// From the world to where things are shown. It moves pictures only, never what a finger hits.
  Mat4 distortion{1};
  /// The size of the canvas's unit on the screen.
  float restingPixelsPerUnit = 1;
};

class Widget : public Behaviour {
 public:
  /// Runs before anything of the node is painted.
  virtual void Restyle(UiLook&) const {}
  /// The painter is in the node's space.
  virtual void Paint(Painter&, const UiLook&) const {}
  /// Around the painting of the node's children; the first in the node's space.
  virtual void BeginChildren(Painter&) const {}
  virtual void EndChildren(Painter&, const UiLook&) const {}

  /// Whether a finger inside the node's rectangle stops here.
  virtual bool CatchesPointer() const { return false; }
  /// False hides the node and all below it from a finger at this point of the world.
  virtual bool AdmitsPointer(Vec2 /*world*/) const { return true; }
};

/// Whether a point of the world is inside the node's rectangle. A node that is scaled to nothing covers nothing.
bool Covers(const Node& node, Vec2 world);
/// The same for the point that `node.ToLocal` gives, at the depth of the node.
bool CoversLocal(const Node& node, Vec3 local);

}  // namespace ember
