/*
 * Derives the game's folders from the place of the running program and the user's environment, and
 * converts between paths and file addresses.
 */
#include "platform/host/locations.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/core.h>

#include "platform/file_system.h"
#include "platform/host/parsed_url.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

// "/" is among these, so a path keeps its separators when it becomes an address.
bool NeedsNoEscape(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/-._~").find(c) != std::string_view::npos;
}

}  // namespace

std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A program in "/opt/game/bin" gives "/opt/game/share/emberfolk".
std::string ShareFolder() { return fs::path(ProgramFolder()).parent_path() / "share/emberfolk"; }

std::vector<std::string> ShippedResourceFolders() { return {ShareFolder() + "/assets", ShareFolder() + "/baked"}; }

std::vector<std::string> TestResourceFolders() {
  return {ShareFolder() + "/tests/assets", ShareFolder() + "/baked-tests"};
}

std::string BundledContentUrl() { return FileUrl(ShareFolder() + "/content/"); }

std::string DefaultDataFolder() {
  // A relative XDG_DATA_HOME is ignored and HOME decides instead.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return fs::path(data) / "emberfolk";
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return fs::path(home) / ".local/share/emberfolk";
  throw FileError("neither XDG_DATA_HOME nor HOME is set");
}

std::string FileUrl(const std::string& path) {
  std::string url = "file://";
  for (const char c : fs::absolute(path).string()) {
    // Escapes byte by byte: a space becomes "%20". The cast matters because `char` may be signed,
    // and a negative value would not print as two hex digits.
    url += NeedsNoEscape(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return url;
}

bool IsLocalUrl(const std::string& url) {
  const std::optional<ParsedUrl> parsed = ParseUrl(url);
  // An address that cannot be parsed counts as not local.
  return parsed && (parsed->IsFile() || parsed->IsLoopback());
}

}  // namespace ember
