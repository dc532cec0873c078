/// The properties that one player's clips have taken hold of, and the rest values that they had before.
///
/// A picture is put together by `Begin`, a `Sample` for each clip, later ones covering earlier ones, and `Commit`.
/// A track that does not fit the tree is logged once and left out.
#pragma once

#include <vector>

#include "engine/animation/clips/animated_property.h"

namespace ember {

class Pose final {
 public:
  /// What becomes of a property that an earlier clip moved and no present one does.
  enum class Leftovers { ReturnToRest, Stay };

  /// To be called when a clip starts: whatever somebody else has changed since the last picture is at rest there.
  void NoticeChanges();
  /// The coming pictures blend from the present one.
  void StartFade();

  void Begin();
  void Sample(const AnimationClip& clip, Node& root, float time);
  /// `fade` is how far the blend has come. Behaviours that this wakes or disables may use the pose again.
  void Commit(Leftovers leftovers, float fade = 1);

  /// Returns everything to rest, except the activity of `root`.
  void Release(const Node& root);
  /// Whether a picture of `clip` taken over straight from one of it shows what it would after `Release`: the clip sets
  /// numbers only, each of which reads back as it was written, so that their rest stays the same to the bit.
  bool ShowsAgainAlike(const AnimationClip& clip, Node& root);

 private:
  struct NumberChannel {
    AnimatedNumber number;
    float rest = 0;
    float shown = 0;
    float fadeStart = 0;
    float wanted = 0;
    bool isHeld = false;
    /// By a sample of the present picture, which found the number's owner alive.
    bool isWanted = false;
  };

  struct ValueChannel {
    AnimatedValue value;
    Json rest;
    /// Only compared: its clip may be gone.
    const ClipKey* shown = nullptr;
    const ClipKey* wanted = nullptr;
    Ref<const AnimationClip> wantedBy;
    bool isHeld = false;
  };

  /// Leads from a track, or one of its numbers, to a channel.
  struct Link {
    const ClipTrack* track;
    int component;
    std::size_t channel;
  };

  struct Binding {
    ObjectId clip;
    ObjectId root;
    std::vector<Link> numbers;
    std::vector<Link> values;
    /// No values, and no number that reads back other than it was written.
    bool isPlain = false;

    bool IsOf(const Object& clipAsset, const Object& rootNode) const {
      return clip == clipAsset.Identity() && root == rootNode.Identity();
    }
  };

  /// The binding found last, or else `Rebind`.
  const Binding& Bind(const AnimationClip& clip, Node& root);
  const Binding& Rebind(const AnimationClip& clip, Node& root);
  void AddLinks(Binding& binding, const ClipTrack& track, const AnimatedProperty& property);
  static void Want(NumberChannel& channel, ClipTrack::Blend blend, float key);
  static void Commit(NumberChannel& channel, Leftovers leftovers, float fade);
  static void Commit(ValueChannel& channel, Leftovers leftovers);

  std::vector<NumberChannel> _numbers;
  std::vector<ValueChannel> _values;
  std::vector<Binding> _bindings;
  /// The binding found last: a player mostly shows one clip picture after picture, so it is asked first.
  std::size_t _lastBound = 0;
};

}  // namespace ember
