// The units of a beam's energy and a foil's thickness: one table from which
// the readers read, the messages and the batch program's help list, and the
// window "Target and beam" fills its unit lists.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace veltrano::targets {

enum class UnitKind {
  kEnergy,       // a kinetic energy; factor in MeV
  kEnergyPerU,   // per atomic mass unit of the projectile's mass; factor in MeV
  kMassPerArea,  // factor in mg/cm²
  kLength,       // factor in cm (metres: `metres`)
};

struct Unit {
  std::string_view name;       // as the window shows it: "MeV/u", "µg/cm²", "µm"
  std::string_view ascii;      // as messages and --help write it: "ug/cm2", "um"
  std::string_view spellings;  // every spelling read, folded (FoldUnit), ' '-separated
  double factor;               // the unit in the kind's base unit
  UnitKind kind;
  double metres = 0;  // a length unit in metres; 0 for the others
};

// In the order messages list them and the window's lists show them, the
// first of each the window's choice. Nothing keeps a unit by its place in
// these tables (the window reads the chosen unit by its name).
inline constexpr std::array<Unit, 7> kEnergyUnits{{
    {"MeV", "MeV", "mev", 1, UnitKind::kEnergy},
    {"GeV", "GeV", "gev", 1e3, UnitKind::kEnergy},
    {"TeV", "TeV", "tev", 1e6, UnitKind::kEnergy},
    {"keV", "keV", "kev", 1e-3, UnitKind::kEnergy},
    {"MeV/u", "MeV/u", "mev/u amev mev/amu", 1, UnitKind::kEnergyPerU},
    {"GeV/u", "GeV/u", "gev/u", 1e3, UnitKind::kEnergyPerU},
    {"TeV/u", "TeV/u", "tev/u", 1e6, UnitKind::kEnergyPerU},
}};

// Spellings are whole words: "m" is the metre and never the start of "mm".
inline constexpr std::array<Unit, 8> kThicknessUnits{{
    {"mg/cm²", "mg/cm2", "mg/cm2", 1, UnitKind::kMassPerArea},
    {"g/cm²", "g/cm2", "g/cm2", 1e3, UnitKind::kMassPerArea},
    {"µg/cm²", "ug/cm2", "ug/cm2", 1e-3, UnitKind::kMassPerArea},
    {"µm", "um", "um", 1e-4, UnitKind::kLength, 1e-6},
    {"nm", "nm", "nm", 1e-7, UnitKind::kLength, 1e-9},
    {"mm", "mm", "mm", 1e-1, UnitKind::kLength, 1e-3},
    {"cm", "cm", "cm", 1, UnitKind::kLength, 1e-2},
    {"m", "m", "m", 1e2, UnitKind::kLength, 1},
}};

// The units the code itself speaks in.
inline constexpr const Unit& kUnitMeV = kEnergyUnits[0];
inline constexpr const Unit& kUnitMilligramPerCm2 = kThicknessUnits[0];
inline constexpr const Unit& kUnitGramPerCm2 = kThicknessUnits[1];

// A unit as typed, folded for the table: ASCII letters in lower case, a
// leading "µ" (micro sign) or "μ" (Greek mu) as "u", a trailing "²" or "^2"
// as "2".
std::string FoldUnit(std::string_view text);

// The unit of `units` that `text` spells, or nullptr.
const Unit* FindUnit(std::span<const Unit> units, std::string_view text);

// The ASCII names as a list: "mg/cm2, g/cm2, ..., cm or m".
std::string UnitList(std::span<const Unit> units);

}  // namespace veltrano::targets
