#include "debug/log/dev_helper.h"

#include <list>
#include <thread>

#include <fmt/core.h>

#include "debug/dev_ver_info.h"
#include "debug/log/log_tracer.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "foundation/content/settings_cdn.h"
#include "foundation/coroutine_helper.h"
#include "foundation/web/http.h"
#include "foundation/web/network_http.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "protocol/main_thread_queue.h"
#include "protocol/network_tcp_manager.h"

namespace ember {
namespace {

constexpr std::size_t kShownUidCharacters = 4;
constexpr const char* kUidMask = "****";
constexpr double kUploadTimeoutSeconds = 30;

/// The joining threads of the run. They are joined when the run ends, before the queue they post to goes.
RunLocal<std::list<std::jthread>> joiningThreads;

/// The end of the id is shown only while at least as much of it stays hidden, so that a short id is never whole.
std::string MaskedUid(const std::string& uid) {
  const std::size_t shown = uid.size() >= 2 * kShownUidCharacters ? kShownUidCharacters : 0;
  return kUidMask + uid.substr(uid.size() - shown);
}

}  // namespace

std::vector<std::string> DevHelper::ReportHeader() {
  const DeviceFacts& device = CurrentPlatform().GetDevice().Facts();
  std::vector<std::string> lines{"App Ver: " + Engine::Current().Settings().appVersion};
  if (const std::string uid = NetworkTcpManager::GetUID(); !uid.empty()) lines.push_back("UID: " + MaskedUid(uid));
  lines.push_back("Model: " + device.model);
  lines.push_back("OS: " + device.operatingSystem);
  if (const std::optional<DevVerInfo> build = DevVerInfo::Load()) {
    lines.push_back(fmt::format("Dev Ver: {}", build->ver));
    lines.push_back("Commit Hash: " + build->commit);
  }
  lines.emplace_back("\n");
  return lines;
}

std::string DevHelper::JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

std::string DevHelper::UploadUrl() {
  const std::optional<SettingsCDN>& settings = *SettingsCDN::instance;
  if (!settings || settings->host_tcp.empty()) return {};
  return fmt::format("https://{}:{}{}", settings->host_tcp, kLogPort, kLogPath);
}

void DevHelper::sendLog(OnComplete onComplete) {
  EngineLog::Message(fmt::format("sending log to server...{}", LogTracer::logData->size()));
  std::vector<std::string> lines = ReportHeader();
  lines.insert(lines.end(), LogTracer::logData->begin(), LogTracer::logData->end());

  // The queue is made first, so that it outlives the threads that post to it.
  MainThreadQueue& queue = Service<MainThreadQueue>();
  joiningThreads->emplace_back([&queue, lines = std::move(lines), onComplete = std::move(onComplete)]() mutable {
    // Text is kept as UTF-8 throughout, so joining is all the encoding there is.
    queue.Post([log = JoinLines(lines), onComplete = std::move(onComplete)]() mutable {
      CoroutineHelper::Instance().StartRoutine(SendRequestInternal(std::move(log), std::move(onComplete)));
    });
  });
}

Routine DevHelper::SendRequestInternal(std::string log, OnComplete onComplete) {
  const std::string url = UploadUrl();
  if (url.empty()) {
    onComplete(false, "no game server is known");
    co_return;
  }
  NetworkHTTP::Request request("POST", url, std::move(log));
  request.www.headers.emplace_back("deviceID", CurrentPlatform().GetDevice().Facts().uniqueId);
  request.www.headers.emplace_back("sessionID", "");
  request.www.timeoutSeconds = kUploadTimeoutSeconds;
  const std::unique_ptr<HttpTransfer> transfer = SendHttp(std::move(request.www));
  co_await UntilDone(*transfer);

  const HttpResponse& response = transfer->Response();
  if (response.IsSuccess()) {
    onComplete(true, response.body);
  } else {
    onComplete(false, ErrorText(response));
  }
}

}  // namespace ember
