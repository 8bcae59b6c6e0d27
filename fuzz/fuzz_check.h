// A property that must hold for every input: when it does not, the fuzzer
// prints what was expected and stops with abort(), which libFuzzer reports
// as a crash and saves the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_REQUIRE(condition, detail)                                                          \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                   std::string(detail).c_str());                                                 \
      std::abort();                                                                              \
    }                                                                                            \
  } while (0)

namespace veltrano::fuzz {

// The value with all its digits, for messages.
inline std::string Describe(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

// A text with its bytes made visible: "<text>" and the hex of each byte
// outside printable ASCII.
inline std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      quoted += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      quoted += hex;
    }
  }
  return quoted + "\"";
}

}  // namespace veltrano::fuzz
