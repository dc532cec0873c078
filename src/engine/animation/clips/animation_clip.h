/// A movement of a tree of nodes, with the moments at which something happens. docs/content.md shows how it is written:
///
///     {"tracks": {"Icon:scale": [[0, 1], [0.1, [1.2, 0.8]], [0.3, 1, "OutBack"]]}, "events": [[0.1, "Squashed"]]}
#pragma once

#include <string>
#include <vector>

#include "engine/animation/clips/clip_track.h"
#include "engine/assets/asset_ref.h"
#include "engine/audio/sound_ref.h"

namespace ember {

struct ClipEvent {
  float time = 0;
  /// The node whose action is called, from the animated root.
  std::string path;
  std::string name;
  Json argument;
  /// In place of all three.
  SoundRef sound;
};

class AnimationClip : public DataAsset {
 public:
  /// Up to the last key or event, or "length" if that is more.
  float Length() const { return _length; }
  bool Loops() const { return _loops; }
  Ease UsualEase() const { return _ease; }
  const std::vector<ClipTrack>& Tracks() const { return _list.tracks; }
  /// In order of time, sounds included.
  const std::vector<ClipEvent>& Events() const { return _events; }
  /// The bundle that it came from, or null.
  std::shared_ptr<AssetPack> Pack() const { return _list.pack.lock(); }

  /// Throws `DataError` unless every track finds its property below `root`, and its keys suit that.
  virtual void CheckFit(Node& root) const;

  void Describe(Fields& fields) override;
  void AfterRead() override;

 private:
  struct SoundCue {
    float time = 0;
    SoundRef sound;
  };
  struct TrackList {
    std::vector<ClipTrack> tracks;
    std::weak_ptr<AssetPack> pack;
  };
  friend struct FieldType<SoundCue>;
  friend struct FieldType<TrackList>;

  float _length = 0;
  bool _loops = false;
  Ease _ease = Ease::InOutSine;
  TrackList _list;
  std::vector<ClipEvent> _events;
  std::vector<SoundCue> _sounds;
};

namespace detail {
void CheckFitLater(const Reader& reader, std::function<void(Node&)> check);
}  // namespace detail

/// A field of a behaviour for an asset that animates the behaviour's own node. The data checks make sure that it fits.
template <class T>
struct FittedRef {
  AssetRef<T> asset;
};

template <class T>
struct FieldType<FittedRef<T>> {
  static void Read(FittedRef<T>& ref, const Json& json, Reader& reader) {
    ReadValue(ref.asset, json, reader);
    if (ref.asset) detail::CheckFitLater(reader, [asset = ref.asset](Node& root) { asset->CheckFit(root); });
  }
};

}  // namespace ember
