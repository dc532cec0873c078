/// Where things are on this machine.
#pragma once

#include <string>
#include <vector>

namespace ember {

/// The folder of the running program.
std::string ProgramFolder();
/// bin/../share/emberfolk, in the build tree as in an installation.
std::string ShareFolder();

/// The authored and the baked resources.
std::vector<std::string> ShippedResourceFolders();
/// The resources that only tests use, authored and baked. They exist only in the build tree.
std::vector<std::string> TestResourceFolders();
/// The address of the content folder that ships with the game. Ends in "/".
std::string BundledContentUrl();

/// $XDG_DATA_HOME/emberfolk. Throws `FileError` when the user has no home.
std::string DefaultDataFolder();

/// The file:// address of a path.
std::string FileUrl(const std::string& path);
/// Whether an address is a file or leads back to this machine.
bool IsLocalUrl(const std::string& url);

}  // namespace ember
