// The text of the error box for an error that leaves the calculation.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

// The error's message with a full stop appended when the message is not
// empty and its last byte is greater than '.' by code (so none is added
// after ".", "," or a blank).
std::string ErrorBoxText(std::string_view message);

}  // namespace veltrano
