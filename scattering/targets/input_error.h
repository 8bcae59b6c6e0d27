// The one error of the target, beam, energy and thickness texts.
#pragma once

#include <stdexcept>
#include <string>

namespace veltrano::targets {

// A text that cannot be read, with the fault named and where it stands.
// what() is the whole message: the fault and, when it lies at one place,
// " (at character N)", N counting the text's characters from 1.
class InputError : public std::invalid_argument {
 public:
  InputError(const std::string& fault, int column)
      : std::invalid_argument(column > 0 ? fault + " (at character " + std::to_string(column) + ")"
                                         : fault),
        fault_(fault),
        column_(column) {}

  const std::string& Fault() const noexcept { return fault_; }
  // 1-based character position of the fault, 0 when it concerns the whole text.
  int Column() const noexcept { return column_; }

 private:
  std::string fault_;
  int column_;
};

}  // namespace veltrano::targets
