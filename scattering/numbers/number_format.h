// The separators every number text uses, in both directions.
#pragma once

#include <string>

namespace veltrano {

// Decimal and digit-group separator, each a UTF-8 string. The decimal
// separator is normally one character (".", "," or a multi-byte one); the
// group separator may be empty, meaning "no grouping".
struct NumberFormat {
  std::string decimalSeparator = ".";
  std::string groupSeparator = "";

  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

}  // namespace veltrano
