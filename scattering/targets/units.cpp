#include "scattering/targets/units.h"

namespace veltrano::targets {

std::string FoldUnit(std::string_view text) {
  std::string unit;
  for (const char c : text) unit += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (std::string_view micro : {"\xC2\xB5", "\xCE\xBC"})
    if (unit.starts_with(micro)) unit = "u" + unit.substr(micro.size());
  for (std::string_view square : {"^2", "\xC2\xB2"})
    if (unit.ends_with(square)) unit = unit.substr(0, unit.size() - square.size()) + "2";
  return unit;
}

const Unit* FindUnit(std::span<const Unit> units, std::string_view text) {
  const std::string folded = FoldUnit(text);
  for (const Unit& unit : units) {
    std::string_view spellings = unit.spellings;
    while (!spellings.empty()) {
      const size_t end = spellings.find(' ');
      if (spellings.substr(0, end) == folded) return &unit;
      if (end == std::string_view::npos) break;
      spellings.remove_prefix(end + 1);
    }
  }
  return nullptr;
}

std::string UnitList(std::span<const Unit> units) {
  std::string list;
  for (size_t i = 0; i < units.size(); ++i) {
    if (i > 0) list += i + 1 == units.size() ? " or " : ", ";
    list += units[i].ascii;
  }
  return list;
}

}  // namespace veltrano::targets
