/// The one A/B test that this device takes part in. Whoever activates a test names it by id; its record comes from the
/// content server's "abtest.dat" and is kept on the device, so that it outlives the run. The record's selection fields
/// travel with it and are never weighed here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace protowire {
class ABTest;
}  // namespace protowire

namespace ember {

class Fields;

struct ABTestOverrides {
  float some_reward_coeff = 0;
  float some_reward_coeff2 = 0;

  void Describe(Fields& fields);
};

struct ABTestData {
  std::string id;
  int is_payer = 0;
  int is_new_user = 0;
  std::vector<std::string> purchases;
  int percent_suitable_users = 0;
  ABTestOverrides overrides;

  void Describe(Fields& fields);
};

/// The file "abtest.dat": every test on offer.
struct ABTestCollectionData {
  std::vector<ABTestData> abtest;

  void Describe(Fields& fields);
};

class ABTestingCustom final {
 public:
  /// The preference that names the stored test.
  static constexpr char kActiveTestKey[] = "active_ab_test_key";

  static ABTestingCustom& GetInstance();

  /// Restores the test that was active in the last run.
  void Init();
  /// Takes the named test from the content server, retrying every second; none deactivates.
  void ActivateTest(const protowire::ABTest* data);
  void InitABTest(const protowire::ABTest& info, const ABTestCollectionData& data);
  void InitABTest(const std::string& id, const ABTestData& data);
  /// Forgets the stored test. The current one stays until the next run.
  void DeActivateTest();

  std::string GetCurrentAbTestId() const;
  float GetSomething(float def) const;

  std::optional<ABTestData> CurrentTest;
};

}  // namespace ember
