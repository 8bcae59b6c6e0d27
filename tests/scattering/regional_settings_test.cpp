// The separators of the user's regional settings. The locales come from a
// private folder (LOCPATH) that ctest fills once per run with localedef (the
// fixture test_locales in tests/scattering/CMakeLists.txt), so the test does
// not depend on which locales the machine has installed.
#include "scattering/numbers/regional_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace veltrano {
namespace {

class RegionalSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* folder = std::getenv("VELTRANO_TEST_LOCALES");
    if (folder != nullptr && std::filesystem::is_directory(folder)) ::setenv("LOCPATH", folder, 1);
  }
  static void TearDownTestSuite() { ::unsetenv("LOCPATH"); }
  void SetUp() override {
    if (std::getenv("LOCPATH") == nullptr)
      GTEST_SKIP() << "VELTRANO_TEST_LOCALES names no folder of compiled locales (ctest "
                      "compiles them in its fixture test_locales)";
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) ::unsetenv(variable);
  }
  void TearDown() override {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) ::unsetenv(variable);
  }
};

TEST_F(RegionalSettings, ReadsTheSeparatorsOfTheNamedLocale) {
  struct Case {
    const char* locale;
    NumberFormat expected;
  };
  for (const Case& c : {Case{"de_DE.UTF-8", {",", "."}}, Case{"fr_FR.UTF-8", {",", "\u202f"}},
                        Case{"en_US.UTF-8", {".", ","}}, Case{"C", {".", ""}},
                        Case{"xx_NOWHERE.UTF-8", {".", ""}}}) {
    ::setenv("LANG", c.locale, 1);
    EXPECT_EQ(ReadRegionalNumberFormat(), c.expected) << c.locale;
  }
}

TEST_F(RegionalSettings, LcAllOverridesLcNumericOverridesLang) {
  ::setenv("LANG", "en_US.UTF-8", 1);
  ::setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  EXPECT_EQ(ReadRegionalNumberFormat().decimalSeparator, ",");
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(ReadRegionalNumberFormat().decimalSeparator, ".");
  ::setenv("LC_ALL", "", 1);  // empty means unset
  EXPECT_EQ(ReadRegionalNumberFormat().decimalSeparator, ",");
}

}  // namespace
}  // namespace veltrano
