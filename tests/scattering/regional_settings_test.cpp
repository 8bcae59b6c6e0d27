// The separators of the user's regional settings. Locales are compiled into
// a private folder (LOCPATH) with localedef, so the test does not depend on
// which locales the machine has installed.
#include "scattering/regional_settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace veltrano {
namespace {

class RegionalSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("veltrano-locales-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*folder_);
    for (const char* name : {"de_DE", "fr_FR", "en_US"}) {
      const std::string command = std::string("localedef -c -i ") + name +
                                  " -f UTF-8 " + (*folder_ / (std::string(name) + ".UTF-8")).string() +
                                  " >/dev/null 2>&1";
      compiled_ &= std::system(command.c_str()) == 0;
    }
    ::setenv("LOCPATH", folder_->c_str(), 1);
  }
  static void TearDownTestSuite() {
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(*folder_);
    delete folder_;
  }
  void SetUp() override {
    if (!compiled_) GTEST_SKIP() << "localedef or the locale sources (package locales) missing";
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) ::unsetenv(variable);
  }
  void TearDown() override {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) ::unsetenv(variable);
  }

  static inline std::filesystem::path* folder_ = nullptr;
  static inline bool compiled_ = true;
};

TEST_F(RegionalSettings, ReadsTheSeparatorsOfTheNamedLocale) {
  struct Case {
    const char* locale;
    NumberFormat expected;
  };
  for (const Case& c : {Case{"de_DE.UTF-8", {",", "."}},
                        Case{"fr_FR.UTF-8", {",", "\u202f"}},
                        Case{"en_US.UTF-8", {".", ","}},
                        Case{"C", {".", ""}},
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
