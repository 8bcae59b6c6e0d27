// A window that cannot be created ends the program with "Application Error"
// on standard error and exit code 1, not with a core dump.
#pragma once

#include <string_view>

namespace veltrano {

// Turns Qt's fatal messages (for instance "could not connect to display")
// into ReportStartupFailure. Other messages go to Qt's own handler.
void InstallStartupFailureHandler();

// Writes "Application Error: <reason>" to standard error and ends the
// process with exit code 1 at once.
[[noreturn]] void ReportStartupFailure(std::string_view reason);

}  // namespace veltrano
