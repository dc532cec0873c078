/// The real disk, with a switch that makes one of its coming steps go wrong. To test that a save is safe:
///
///     for (int step = 1; ; ++step) {
///       disk.CutPowerAt(step);
///       Save();
///       if (!disk.Repair()) break;
///       // Restart, and require the old state or the new.
///     }
#pragma once

#include <mutex>

#include "platform/host/disk.h"

namespace ember {

class FaultyDisk final : public Disk {
 public:
  /// The `step`th step from now fails, a write after half its bytes. Later ones work again.
  void FailAt(int step) { Arm(step, false); }
  /// As `FailAt`, but nothing changes on the disk afterwards, as if the process had died there.
  void CutPowerAt(int step) { Arm(step, true); }
  /// Makes the disk sound again. Returns whether the fault had struck.
  bool Repair();

  void MakeFolder(const std::string& path) override;
  OpenFile Open(const std::string& path, int flags) override;
  void Write(const OpenFile& file, std::string_view bytes) override;
  /// Counts as a step but does not wait for the disk, which would only slow tests down.
  void Sync(const OpenFile& file) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;

 private:
  void Arm(int step, bool isLasting);
  void TakeStep(const std::string& path);

  /// Files may be written on a thread of their own while others are read or appended to.
  std::mutex _mutex;
  /// 0 when no fault is coming.
  int _stepsToFault = 0;
  bool _isLasting = false;
  bool _hasStruck = false;
};

}  // namespace ember
