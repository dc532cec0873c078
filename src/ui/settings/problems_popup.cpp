/*
 * Puts the typed text, facts about the device and the saved files into one letter and opens it as
 * a `mailto:` address. A second copy, without the UID line, goes to analytics if there is one. The
 * send button is swapped with its grey twin on every update, and its handler is attached on
 * opening and dropped on closing.
 */
#include "ui/settings/problems_popup.h"

#include "engine/core/date_time.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/torvix_profile.h"
#include "social/analytics/firebase_manager.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

constexpr std::size_t kFewestCharacters = 6;
constexpr std::size_t kRulerLength = 80;

/// As a form's value: a space becomes "+".
std::string EscapeUrl(std::string_view text) {
  // Bytes outside this set are escaped one at a time, so a character of several UTF-8 bytes gives
  // several escapes: "é" becomes "%C3%A9".
  constexpr std::string_view kSafe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.";
  std::string escaped;
  for (const char byte : text) {
    if (byte == ' ') {
      escaped += '+';
    } else if (kSafe.find(byte) != std::string_view::npos) {
      escaped += byte;
    } else {
      // Where `char` is signed, a byte from 0x80 up is negative; the cast keeps it to two hex
      // digits.
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
  }
  return escaped;
}

}  // namespace

void ProblemsPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_tmpInputField", _tmpInputField);
  fields("_sendButton", _sendButton);
  fields("DisableButtonObj", DisableButtonObj);
  fields("blockInputObj", blockInputObj);
  fields("_supportAddress", _supportAddress);
}

void ProblemsPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  // Opened again on its way out, it has not been through `OnCloseAction`.
  _sendButton->Clicked.RemoveAll(this);
  _sendButton->Clicked.Add(this, &ProblemsPopup::SendLogs);
  _tmpInputField->text.clear();
  ShowButtons();
}

void ProblemsPopup::OnCloseAction() {
  BasePopup::OnCloseAction();
  _sendButton->Clicked.RemoveAll(this);
}

void ProblemsPopup::ShowButtons() {
  // Characters count, not bytes: six Cyrillic letters are just enough, though they take twelve
  // bytes.
  const bool isLongEnough = DecodeUtf8(_tmpInputField->text).size() >= kFewestCharacters;
  _sendButton->GetNode().SetActive(isLongEnough);
  DisableButtonObj->SetActive(!isLongEnough);
}

std::string ProblemsPopup::GetPlatformVersion() { return "android; " + Engine::Current().Settings().appVersion; }

std::string ProblemsPopup::GetAllLogs() {
  const std::string separator = "\n" + std::string(kRulerLength, '=') + "\n";
  std::string logs = Extensions::Load(Paths::CharacterStatesFilePath()) + "\n" + separator;
  // A ruler follows every file, even an empty one, so the fixed order still tells which text
  // belongs to which file.
  for (const std::string& path :
       {Paths::ResourceFilePath(), Paths::SceneDataFilePath(), Paths::ActiveQuestFilePath()}) {
    logs += Extensions::Load(path) + separator;
  }
  return logs;
}

std::string ProblemsPopup::EscapedBody(const std::string& userLine) const {
  const DeviceFacts& device = CurrentPlatform().GetDevice().Facts();
  // The letter is escaped as a whole once it is put together, so an "&" in the player's text or in
  // a file cannot end the `body` parameter early.
  return EscapeUrl(
      fmt::format("________\n\nModel: {}\n\nOS: {}\n\nVersion: {}\n\nID: {}\n\n_text_{}\n\n{}\n\n________\n\n{}",
                  device.model, device.operatingSystem, Engine::Current().Settings().appVersion,
                  TorvixProfile::GetInstance().humanID, _tmpInputField->text, userLine, GetAllLogs()));
}

void ProblemsPopup::SendLogs() {
  const std::string subject =
      fmt::format("Emberfolk - {0} - {1}", GetPlatformVersion(), DateTime::UtcNow().Format("MM/dd/yyyy HH:mm:ss"));
  const std::string uid = NetworkTcpManager::GetUID();
  // After `EscapeUrl` a "+" can only mean a space, because a real plus has become "%2B", so the
  // swap to "%20" changes nothing else.
  CurrentPlatform().GetDevice().OpenAddress(fmt::format("mailto:{}?subject={}&body={}", _supportAddress,
                                                        ReplaceAll(EscapeUrl(subject), "+", "%20"),
                                                        EscapedBody(uid.empty() ? "" : "UID: " + uid)));
  // The user id is all that a login needs, so only support gets it.
  if (FirebaseManager* analytics = Analytics()) analytics->ReportIssue(EscapedBody({}));
}

}  // namespace ember
