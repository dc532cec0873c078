/*
 * Holds the active test in memory as `CurrentTest` and stores it in two places: its id in the
 * preferences and its record in a local file. `ActivateTest` fetches the collection, the first
 * `InitABTest` picks the record by id, and the second makes it current and stores it. `Init` takes
 * the same last step with the record that it reads from the file. File errors are logged and go no
 * further.
 */
#include "social/ab_tests/ab_testing_custom.h"

#include <exception>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/data/field_types.h"
#include "engine/engine.h"
#include "foundation/content/content_paths.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/network_helper.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "protocol/ab_test_message.h"

namespace ember {
namespace {

constexpr const char* kTestsFile = "abtest.dat";

}  // namespace

void ABTestOverrides::Describe(Fields& fields) {
  fields("some_reward_coeff", some_reward_coeff);
  fields("some_reward_coeff2", some_reward_coeff2);
}

void ABTestData::Describe(Fields& fields) {
  fields("id", id);
  fields("is_payer", is_payer);
  fields("is_new_user", is_new_user);
  fields("purchases", purchases);
  fields("percent_suitable_users", percent_suitable_users);
  fields("overrides", overrides);
}

void ABTestCollectionData::Describe(Fields& fields) { fields("abtest", abtest); }

ABTestingCustom& ABTestingCustom::GetInstance() { return Service<ABTestingCustom>(); }

void ABTestingCustom::Init() {
  // The preference decides whether a test is stored at all; without it the local file is not read.
  if (!Prefs().HasKey(kActiveTestKey)) return;
  try {
    const std::string id = Prefs().GetString(kActiveTestKey);
    const ABTestData stored = Extensions::Load(Paths::pathToLocalABTest(), ABTestData{});
    // A file that names another test is left as it is, and so is the preference.
    if (stored.id == id) InitABTest(id, stored);
  } catch (const std::exception& error) {
    EngineLog::Error(std::string("not load locat abtest: ") + error.what());
  }
}

void ABTestingCustom::ActivateTest(const protowire::ABTest* data) {
  if (!data) return DeActivateTest();
  // The callback keeps its own copy of the message, because the reply may come after the caller's
  // object is gone.
  NetworkHelper::GetCDNData<ABTestCollectionData>(
      ContentPaths::GetSettingCDN() + kTestsFile,
      [info = CopyOf(*data)](const ABTestCollectionData& collection) { GetInstance().InitABTest(*info, collection); },
      {}, true);
}

// The first record with the id wins. When none has it nothing changes, and an earlier test stays
// current and stored.
void ABTestingCustom::InitABTest(const protowire::ABTest& info, const ABTestCollectionData& data) {
  const std::string id = TestIdOf(info);
  for (const ABTestData& test : data.abtest) {
    if (test.id == id) return InitABTest(id, test);
  }
}

void ABTestingCustom::InitABTest(const std::string& id, const ABTestData& data) {
  CurrentTest = data;
  // The id is stored before the file is written. If the save fails, an older file may remain,
  // which `Init` tells apart by its id.
  Prefs().SetString(kActiveTestKey, id);
  try {
    Extensions::Save(data, Paths::pathToLocalABTest());
  } catch (const std::exception& error) {
    EngineLog::Error(std::string("AB test local not saved. ") + error.what());
  }
}

void ABTestingCustom::DeActivateTest() {
  if (!Prefs().HasKey(kActiveTestKey)) return;
  Prefs().DeleteKey(kActiveTestKey);
  try {
    CurrentPlatform().GetFiles().Remove(Paths::pathToLocalABTest());
  } catch (const std::exception& error) {
    EngineLog::Error(std::string("AB test local not delevel. ") + error.what());
  }
}

std::string ABTestingCustom::GetCurrentAbTestId() const { return CurrentTest ? CurrentTest->id : std::string(); }

float ABTestingCustom::GetSomething(float def) const {
  // `def` stands only for having no test: a record with a coefficient of 0 gives 0.
  return CurrentTest ? CurrentTest->overrides.some_reward_coeff : def;
}

}  // namespace ember
