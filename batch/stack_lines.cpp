#include "batch/stack_lines.h"

#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "scattering/targets/input_error.h"

namespace veltrano::batch {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

std::string StackHeader() {
  std::string header = "# what";
  for (const std::string& name : StackColumnNames()) header += '\t' + name;
  return header + "\tmessages";
}

std::vector<StackRow> StackRows(std::string_view line) {
  if (line.size() > kLongestStackLine)
    throw targets::InputError("a line of more than 65536 bytes is refused", 0);
  const std::vector<std::string_view> fields = SplitFields(line);
  return stack::StackRows(stack::ReadStackFields(fields));
}

std::string StackLines(std::string_view line) {
  std::string out;
  for (const StackRow& row : StackRows(line)) {
    out += row.what;
    for (const std::optional<double>& value : row.values)
      out += '\t' + (value ? Number(*value) : std::string());
    out += '\t';
    for (std::size_t i = 0; i < row.messages.size(); ++i) out += (i ? " | " : "") + row.messages[i];
    out += '\n';
  }
  return out;
}

int RunStackBatch(std::istream& in, std::ostream& out, std::ostream& err,
                  ControlCharacters controls) {
  const auto shown = [controls](std::string_view text) {
    return controls == ControlCharacters::kEscaped ? EscapeControlCharacters(text)
                                                   : std::string(text);
  };
  int status = 0;
  long lineNumber = 0;
  out << StackHeader() << '\n';
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (IsCopiedThrough(line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out << shown(line) << '\n';
      continue;
    }
    try {
      out << shown(StackLines(line));
    } catch (const std::exception& error) {
      err << "veltrano-batch: line " << lineNumber << ": " << EscapeControlCharacters(error.what())
          << '\n';
      out << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace veltrano::batch
