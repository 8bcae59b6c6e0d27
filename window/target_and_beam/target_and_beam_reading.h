// What the window "Target and beam" makes of its entries: the projectile,
// the energy and its unit, the target, and the thickness and its unit are
// read as one foil request by the core (ReadFoil), which becomes the six
// texts the form is given, or the faults that stop it, each with the entry
// it stands in.
//
// No Qt here: the window shows what this reads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/foil/foil_request.h"
#include "scattering/moliere_bethe/foil_scattering.h"
#include "scattering/numbers/number_format.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/target.h"

namespace veltrano {

enum class TargetAndBeamEntry { kProjectile, kEnergy, kTarget, kThickness };

// "Projectile", "Energy", "Target", "Thickness": the entries' labels.
std::string_view EntryName(TargetAndBeamEntry entry);

struct EntryFault {
  TargetAndBeamEntry entry;
  std::string fault;  // what is wrong, without the position
  int column;         // 1-based character of the entry's text; 0 for the whole entry

  // "Target: unknown element symbol "Xx" (at character 3)".
  std::string Message() const;
};

struct TargetAndBeamEntries {
  std::string projectile;
  std::string energy;  // the number, without its unit
  std::string energyUnit;
  std::string target;
  std::string thickness;  // the number, without its unit
  std::string thicknessUnit;
};

struct TargetAndBeamReading {
  std::optional<targets::Beam> beam;      // when the projectile reads
  std::optional<targets::Target> target;  // when the target reads
  // The foil request, when every entry reads: with it the foil's geometric
  // thickness, where the target's density is known or the thickness is a
  // length.
  std::optional<FoilRequest> request;
  // The form's six texts T, Z, z, A, t, a of the request.
  std::optional<std::array<std::string, 6>> formInputs;
  // Every entry that cannot be read, in the entries' order; or, when all
  // read, the thickness when the form would not compute all eight results
  // from the six texts. The form is filled only when there is none.
  std::vector<EntryFault> faults;

  // The energy the beam loses in the foil, when the four entries read and
  // the stopping powers cover the energy; else, where they read, why not.
  std::optional<energy_loss::FoilPassage> energyLoss;
  std::string energyLossProblem;
  double meanExcitationEnergy = 0;  // I (eV) of the energy loss
  std::string excitationOrigin;     // where I comes from
  // The thin-foil guard's note ("the beam loses 12 % of its energy …",
  // "5 MeV α stop inside 1 mm of Al, about 22 µm in"), or "".
  std::string thinFoilNote;

  // The Molière–Bethe model and Highland's formula for the foil, with the
  // form's θ beside them, when every entry reads; else, where the model
  // cannot take the foil, why not.
  std::optional<moliere_bethe::FoilScattering> scattering;
  std::string scatteringProblem;

  // The target is more than one element: the form's Z and A are effective.
  bool Compound() const { return target && target->components.size() > 1; }
};

// The number and its unit as one text: "50 MeV". A unit typed into the
// entry after its number ("100 ug/cm2") wins over the list's, which is then
// not added; the reader names a unit it does not know.
std::string WithUnit(const std::string& number, const std::string& unit);

// Reads the entries. Never throws for any text.
TargetAndBeamReading ReadTargetAndBeam(const TargetAndBeamEntries& entries,
                                       const NumberFormat& format);

// The core's note for a projectile whose mass is its mass number times u, as
// a sentence ("No tabulated mass for 100Sn: ... 100 u."), else "".
std::string MassNoteSentence(const targets::Beam& beam);

}  // namespace veltrano
