/*
 * Rebuilds layouts whose inputs have changed. A digest of fields, sizes, children and watched
 * sources is compared with the one stored by `Settle`; a difference leads to `RebuildLayout`,
 * which climbs to the topmost layout that holds the node and has `LayoutPass` arrange everything
 * below. Running controllers register in a shared list through `OnEnable` and `OnDisable`, and
 * that list is what `UpdateLayouts` goes through.
 */
#include "engine/widgets/layout/layout_controller.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

/// One rebuild can unsettle a layout that was looked at earlier. Layouts that fight each other must not hang the tick.
constexpr int kMaxRounds = 4;

RunLocal<std::vector<LayoutController*>> runningControllers;

bool IsControlled(const Node* node) {
  return node && std::ranges::any_of(node->GetAll<LayoutController>(), &LayoutController::IsRunning);
}

}  // namespace

class LayoutPass final {
 public:
  static void Rebuild(Node& root) {
    std::vector<LayoutController*> controllers = root.GetAllInChildren<LayoutController>();
    std::erase_if(controllers, [](const LayoutController* controller) { return !controller->IsRunning(); });
    // Widths are finished in the whole tree before heights start, because a height can depend on
    // the width, as with wrapped text or a grid that fits its columns.
    for (const Axis axis : {kAcross, kDown}) Arrange(controllers, axis);
    // Settling waits until all are arranged, so that the digests hold the final sizes and the pass
    // does not count as a change.
    for (LayoutController* controller : controllers) controller->Settle();
  }

  /// Returns whether there was anything to do.
  static bool RebuildChanged() {
    bool hasRebuilt = false;
    // Goes by index and reads the size anew, because a rebuild can enable or disable layouts and
    // so alter the list.
    for (std::size_t index = 0; index < runningControllers->size(); ++index) {
      LayoutController& controller = *(*runningControllers)[index];
      if (controller.Digest() == controller._settled) continue;
      // A layout whose rebuild fails is settled as it stands, so it is not tried again until its
      // inputs change.
      if (!Guard("layout", [&] { RebuildLayout(controller.GetNode()); })) controller.Settle();
      hasRebuilt = true;
    }
    return hasRebuilt;
  }

 private:
  /// `controllers` are in the order of the tree, so those of one node are together and follow those of its parent.
  static void Arrange(const std::vector<LayoutController*>& controllers, Axis axis) {
    for (auto first = controllers.begin(); first != controllers.end();) {
      const Node* node = &(*first)->GetNode();
      const auto end =
          std::find_if(first, controllers.end(), [node](auto* other) { return &other->GetNode() != node; });
      std::for_each(first, end, [axis](LayoutController* controller) { controller->ArrangeSelf(axis); });
      std::for_each(first, end, [axis](LayoutController* controller) { controller->ArrangeChildren(axis); });
      first = end;
    }
  }
};

void LayoutController::OnEnable() {
  runningControllers->push_back(this);
  _settled = {};
}

void LayoutController::OnDisable() { std::erase(*runningControllers, this); }

void LayoutController::Settle() {
  const auto watch = [this](const Node& node) {
    for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
      const auto* source = dynamic_cast<const LayoutSource*>(behaviour.get());
      // Its own inputs are left out, since `Digest` adds them directly.
      if (source && behaviour.get() != this) _watched.push_back({behaviour.get(), source});
    }
  };
  _watched.clear();
  watch(GetNode());
  for (const Node* child : GetNode().Children()) {
    if (child->IsActiveSelf()) watch(*child);
  }
  // Must follow the refill of `_watched`, which `Digest` reads.
  _settled = Digest();
}

LayoutDigest LayoutController::Digest() const {
  const Node& node = GetNode();
  LayoutDigest digest;
  AddInputs(digest);
  digest.Add(node.Size(), node.Behaviours().size());
  for (int index = 0; index < node.ChildCount(); ++index) {
    const Node& child = node.Child(index);
    if (!child.IsActiveSelf()) continue;
    // Identities in sibling order reveal added, removed and reordered children, and the behaviour
    // count reveals a new source that is not watched yet. Positions are left out, so moving a
    // child by hand triggers nothing.
    digest.Add(child.Identity().index, child.Identity().generation, child.SizeDelta(), child.Behaviours().size());
  }
  for (const Watched& watched : _watched) {
    const Behaviour* behaviour = watched.behaviour.Get();
    // The reference is checked before the raw `source` pointer is used, as the behaviour may be
    // gone. Adding the flag itself makes switching a source on or off a change.
    const bool counts = behaviour && behaviour->IsEnabled();
    digest.Add(counts);
    if (counts) watched.source->AddInputs(digest);
  }
  return digest;
}

std::optional<float> FitToContent::FittedSize(Axis axis) const {
  if (!(axis == kAcross ? fitsWidth : fitsHeight)) return std::nullopt;
  const float preferred = WishOf(GetNode(), axis).preferred;
  return maxSize[axis] > 0 ? std::min(preferred, maxSize[axis]) : preferred;
}

void FitToContent::ArrangeSelf(Axis axis) {
  if (const std::optional<float> size = FittedSize(axis)) SetSizeAlong(GetNode(), axis, *size);
}

void FitToContent::Describe(Fields& fields) {
  LayoutController::Describe(fields);
  fields("fitsWidth", fitsWidth);
  fields("fitsHeight", fitsHeight);
  fields("maxSize", maxSize);
}

void SetSizeAlong(Node& node, Axis axis, float size) {
  const float parentSize = node.Parent() ? node.Parent()->Size()[axis] : 0;
  Vec2 sizeDelta = node.SizeDelta();
  // The size delta is what is added to the stretch between the anchors. For a size of 80 in a
  // parent of 200 with anchors 0.25 apart, it is 80 - 50 = 30.
  sizeDelta[axis] = size - parentSize * node.Anchors().Size()[axis];
  node.SetSizeDelta(sizeDelta);
}

void RebuildLayout(Node& node) {
  Node* root = &node;
  while (IsControlled(root->Parent())) root = root->Parent();
  LayoutPass::Rebuild(*root);
}

void UpdateLayouts() {
  for (int round = 0; round < kMaxRounds; ++round) {
    if (!LayoutPass::RebuildChanged()) return;
  }
}

}  // namespace ember
