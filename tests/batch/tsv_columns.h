// The columns of a line of the batch program's TSV output, by the names of
// its header line ("# projectile\tenergy\t…").
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace veltrano::batch {

// The texts between TABs; a trailing TAB ends with an empty text.
inline std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// The text of column `name` of `line` under `header`: "<missing>" where the
// line is too short, "<no such column>" where the header has no such name.
inline std::string ColumnUnder(const std::string& header, const std::string& line,
                               const std::string& name) {
  const std::vector<std::string> names = Split(header.substr(2));
  const std::vector<std::string> fields = Split(line);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i < fields.size() ? fields[i] : "<missing>";
  return "<no such column>";
}

}  // namespace veltrano::batch
