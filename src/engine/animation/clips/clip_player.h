/// Plays one of its named clips at a time on its node's tree.
///
/// A clip that ends keeps its last pose. What a new clip does not move returns to rest, and so does everything when the
/// player is stopped or disabled, so a pooled object comes back as a fresh one. An unknown name throws `MissingError`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clips/animation_clip.h"
#include "engine/animation/clips/animation_player.h"

namespace ember {

class ClipPlayer : public AnimationPlayer {
 public:
  /// The clip that starts whenever the player is enabled with nothing to play.
  std::string autoplay;
  /// The seconds over which one clip blends into the next.
  float fade = 0;

  /// Raised with a clip's name when it has played to its end.
  Event<const std::string&> Finished;

  void AddClip(std::string name, AssetRef<AnimationClip> clip);
  bool HasClip(std::string_view name) const { return _clips.contains(name); }
  float LengthOf(std::string_view name) const { return ClipNamed(name).Length(); }

  /// From its start, also when it is playing already, and in place of the queue. `loops` overrules the clip's own word.
  void Play(std::string name, std::optional<bool> loops = {});
  /// After all that is playing and queued. A looping clip gives way at the end of a lap.
  void Queue(std::string name, std::optional<bool> loops = {});
  void Stop();
  /// Plays the current clip again from its start, as though its start were shown, the player stopped, and the clip
  /// played anew: without a fade, and with what it moved at rest underneath.
  void PlayAgain();

  /// The clip that was last played, until it is stopped; else empty.
  const std::string& Current() const { return _current; }
  bool IsPlaying() const { return _isPlaying; }
  /// The seconds since the current clip began, counted on through its laps.
  float Position() const { return static_cast<float>(_cursor.Time()); }
  /// Shows that moment at once and plays on from there. Does nothing without a current clip.
  void SetPosition(float seconds);

  /// Also lists the actions "Play" and "Stop".
  void Describe(Fields& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

  void Show();

 private:
  struct Request {
    std::string name;
    std::optional<bool> loops;
  };

  const AnimationClip& ClipNamed(std::string_view name) const;
  void PlayByName(std::string name) { Play(std::move(name)); }
  void Start(Request request);
  bool Advance(double seconds) override;
  void Finish();

  std::map<std::string, FittedRef<AnimationClip>, std::less<>> _clips;
  std::string _current;
  ClipCursor _cursor;
  std::vector<Request> _queue;
  bool _isPlaying = false;
};

}  // namespace ember
