/// A desktop machine: a window, a loudspeaker, and the real files, clocks and network. Files are written behind the
/// game, on a thread of their own.
#pragma once

#include <string>

#include "platform/desktop/desktop_window.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/host/curl_http_client.h"
#include "platform/host/disk_files.h"
#include "platform/host/system_clocks.h"
#include "platform/host/system_device.h"
#include "platform/host/write_behind_files.h"
#include "platform/platform.h"

namespace ember {

class DesktopPlatform final : public Platform {
 public:
  /// Throws when there is no display. HTTPS peers are checked against the system's certificates and those of
  /// `trustedCertificatesFile`, when one is given.
  DesktopPlatform(const WindowSettings& window, const std::string& contentUrl,
                  const std::string& trustedCertificatesFile = {})
      : _http(trustedCertificatesFile), _device(contentUrl), _window(window) {}

  FileSystem& GetFiles() override { return _files; }
  Clocks& GetClocks() override { return _clocks; }
  HttpClient& GetHttp() override { return _http; }
  Device& GetDevice() override { return _device; }
  DesktopWindow& GetDisplay() override { return _window; }
  InputSource& GetInput() override { return _window; }
  MixerAudio& GetAudio() override { return _audio; }

 private:
  Disk _disk;
  DiskFiles _diskFiles{_disk};
  /// Saves are written on a thread of their own, and what is still queued when the game ends is written first.
  WriteBehindFiles _files{_diskFiles};
  SystemClocks _clocks;
  CurlHttpClient _http;
  SystemDevice _device;
  DesktopWindow _window;
  MixerAudio _audio;
};

}  // namespace ember
