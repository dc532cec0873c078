/// Behaviours that size or place nodes. They act in the layout phase, and only in a tick in which their fields, their
/// size, their children or what those ask for have changed. So a child may be moved by hand until then.
#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/layout/layout_source.h"

namespace ember {

class LayoutController : public Behaviour {
 public:
  /// Sizes its own node along one axis. Runs before any `ArrangeChildren` of that node.
  virtual void ArrangeSelf(Axis) {}
  virtual void ArrangeChildren(Axis) {}
  /// Adds every field on which the arrangement depends.
  virtual void AddInputs(LayoutDigest& digest) const = 0;

 protected:
  /// An override must call these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutPass;

  struct Watched {
    Ref<Behaviour> behaviour;
    const LayoutSource* source = nullptr;
  };

  /// Takes the present state as the one that needs no work.
  void Settle();
  LayoutDigest Digest() const;

  /// The sources of its node and its children, kept so that an idle tick searches for nothing.
  std::vector<Watched> _watched;
  LayoutDigest _settled;
};

/// Sizes its node to what the node's own text, picture or layout asks for.
class FitToContent final : public LayoutController {
 public:
  bool fitsWidth = true;
  bool fitsHeight = true;
  /// 0 sets no limit. Text wraps at the greatest width.
  Vec2 maxSize{0, 0};

  /// Nothing along an axis that it leaves alone.
  std::optional<float> FittedSize(Axis axis) const;

  void ArrangeSelf(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override { digest.Add(fitsWidth, fitsHeight, maxSize); }
  void Describe(Fields& fields) override;
};

/// Sets one side of a node's rectangle, keeping its anchors.
void SetSizeAlong(Node& node, Axis axis, float size);

/// Lays out all that is active at and below a node now, with the layouts that hold it, for code that needs the result
/// before the layout phase.
void RebuildLayout(Node& node);
/// The work of the layout phase: rebuilds the layouts in which something has changed.
void UpdateLayouts();

}  // namespace ember
