/*
 * Checks the clocks, the device facts and the default data folder against the real system, with
 * environment variables replaced for the length of a scope so that the results do not depend on
 * the machine.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "platform/host/disk_files.h"
#include "platform/host/locations.h"
#include "platform/host/system_clocks.h"
#include "platform/host/system_device.h"
#include "platform/host/temporary_folder.h"
#include "support/eventually.h"
#include "support/scoped_variable.h"

namespace ember {
namespace {

TEST(HostSystem, KnowsTheOffsetOfEachSeasonAndItsBoot) {
  constexpr std::int64_t kJanuary = 1'736'942'400'000;
  constexpr std::int64_t kJuly = 1'752'580'800'000;
  // The rule is spelled out, so no time zone database is needed. POSIX counts west as positive:
  // "CET-1" is one hour ahead of UTC, and summer time adds another.
  const ScopedVariable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  const SystemClocks clocks;
  EXPECT_EQ(clocks.UtcOffsetSeconds(kJanuary), 3600);
  EXPECT_EQ(clocks.UtcOffsetSeconds(kJuly), 7200);
  EXPECT_GT(clocks.UnixMilliseconds(), kJanuary);
  EXPECT_LT(clocks.UptimeMilliseconds(), kJanuary);
  EXPECT_NE(clocks.BootId(), "");
}

TEST(HostSystem, FindsTheLanguageAndTheDataFolderInTheEnvironment) {
  // LC_ALL and LC_MESSAGES take precedence over LANG, so they must not be set while LANG is
  // tested.
  const ScopedVariable preferred("LANGUAGE", ""), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
  for (const auto& [locale, language] : {std::pair{"ru_RU.UTF-8", "ru"}, {"C.UTF-8", "en"}, {"POSIX", "en"}}) {
    const ScopedVariable variable("LANG", locale);
    EXPECT_EQ(SystemDevice("").Facts().language, language) << locale;
  }

  const ScopedVariable home("HOME", "/home/ann");
  // A relative XDG_DATA_HOME is ignored, with the same result as an unset one.
  for (const auto& [data, folder] : {std::pair{"/data", "/data/emberfolk"},
                                     {"relative", "/home/ann/.local/share/emberfolk"},
                                     {nullptr, "/home/ann/.local/share/emberfolk"}}) {
    const ScopedVariable variable("XDG_DATA_HOME", data);
    EXPECT_EQ(DefaultDataFolder(), folder);
  }
}

TEST(HostSystem, MeasuresTheDiskOfAFolderThatIsYetToBeMade) {
  const TemporaryFolder folder;
  EXPECT_GT(SystemDevice("").FreeDiskMegabytes(folder.Path() + "/not/yet"), 0);
}

TEST(HostSystem, OpensOnlyOutsideAddressesAndNeverThroughAShell) {
  const TemporaryFolder folder;
  Disk disk;
  DiskFiles files(disk);
  const std::string opener = folder.Path() + "/xdg-open";
  // Stands in for the real opener and logs its argument count and first argument. PATH holds only
  // this folder, so the device finds no other.
  files.Write(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$0.log\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const ScopedVariable path("PATH", folder.Path().c_str());

  SystemDevice device("");
  for (const char* refused : {"file:///etc/passwd", "--help", "/bin/sh"}) device.OpenAddress(refused);
  const std::string address = "mailto:a@example.org?body=$(echo x); 'b' & c";
  device.OpenAddress(address);

  ASSERT_TRUE(Eventually([&] { return files.Read(opener + ".log").value_or("").find("mailto") != std::string::npos; }));
  // One line with one argument, character for character: the refused addresses never reached the
  // opener, and no shell expanded "$(echo x)" or split at ";" and "&".
  EXPECT_EQ(files.Read(opener + ".log"), "1|" + address + "\n");
}

}  // namespace
}  // namespace ember
