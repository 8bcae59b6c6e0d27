#include "scattering/numbers/regional_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace veltrano {

namespace {

// Converts a text of the locale's own character set to UTF-8.
std::string ToUtf8(const char* text, const char* codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)
    return text;
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string in(text);
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return text;
  out.resize(out.size() - outLeft);
  return out;
}

// The numeric locale's name as the environment gives it: LC_ALL, then
// LC_NUMERIC, then LANG; the first that is set and not empty.
std::string NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

NumberFormat ReadRegionalNumberFormat() {
  // The character set is taken from the same locale, so that its separators
  // are decoded with the encoding they are written in.
  const std::string name = NumericLocaleName();
  locale_t numeric = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name.c_str(), locale_t{});
  if (numeric == locale_t{}) return NumberFormat{};  // not installed: "C"

  const char* codeset = nl_langinfo_l(CODESET, numeric);
  NumberFormat format;
  format.decimalSeparator = ToUtf8(nl_langinfo_l(RADIXCHAR, numeric), codeset);
  format.groupSeparator = ToUtf8(nl_langinfo_l(THOUSEP, numeric), codeset);
  freelocale(numeric);
  if (format.decimalSeparator.empty()) format.decimalSeparator.push_back('.');
  return format;
}

}  // namespace veltrano
