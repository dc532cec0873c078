/// A fixed stock of one kind of icon, which fly one after another along an arc.
#pragma once

#include <deque>
#include <functional>

#include "engine/assets/asset_ref.h"
#include "engine/streams/stream.h"

namespace ember {

struct IconFlight {
  /// In the world.
  Vec3 start;
  Vec3 middle;
  Vec3 finish;
  float startScale = 1;
  float endScale = 1;
  float turnDegrees = 0;
  /// For each icon, as it sets off and as it lands; the icons set off one after another, so their sounds do not pile
  /// up.
  std::function<void()> onTaken;
  std::function<void()> onLanded;
};

class FlyingIcons final : public Object {
 public:
  void Fill(const TemplateRef<>& icon, Node& parent);

  /// Sends up to `count` icons, as many as are free, and calls back when the last has landed; at once when none flies.
  void Launch(int count, const IconFlight& flight, const std::function<void()>& onDone);

 private:
  std::deque<Ref<Node>> _free;
};

}  // namespace ember
