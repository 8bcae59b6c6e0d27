// One foil request: a projectile at a kinetic energy through a target of a
// given thickness, read once from the four texts a physicist writes
// ("alpha", "5 MeV/u", "Mylar", "10 um") and carried, whole, to everything
// computed for the foil.
//
//   FoilReading reading = ReadFoil({"alpha", "5 MeV/u", "Mylar", "10 um"});
//   if (reading.request) {
//     FoilCalculation foil = CalculateFoil(*reading.request, format);
//     ... foil.outcome (the chain), foil.request.geometricMetres (for σx) ...
//   }
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/chain/inputs.h"
#include "scattering/chain/outcome.h"
#include "scattering/numbers/number_format.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/input_error.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/target.h"

namespace veltrano {

// The four fields of a request, in this order.
enum class FoilField { kProjectile, kEnergy, kTarget, kThickness };
inline constexpr std::array<FoilField, 4> kFoilFields{FoilField::kProjectile, FoilField::kEnergy,
                                                      FoilField::kTarget, FoilField::kThickness};

// "projectile", "energy", "target", "thickness".
std::string_view FieldName(FoilField field);

// Why one field cannot be read.
struct FieldFault {
  FoilField field;
  std::string reason;  // what is wrong, without the position
  int column = 0;      // 1-based character of the field's text; 0 for the whole field

  // "target: unknown element symbol 'Xx' (at character 1)".
  std::string Message() const;
};

// The four texts, each with its unit where it has one ("5 MeV/u", "10 um").
struct FoilTexts {
  std::string projectile;
  std::string energy;
  std::string target;
  std::string thickness;
};

struct FoilRequest {
  targets::Beam beam;
  targets::Energy energy;  // as given
  double kineticEnergyMeV = 0;
  targets::Target target;        // composition, density and where the density comes from
  targets::Thickness thickness;  // as given
  double arealMgPerCm2 = 0;
  // A length as given, or a mass per area over a known density; none when
  // the target's density is not known.
  std::optional<double> geometricMetres;
  // What the request should be told apart from its numbers: a mass that is
  // the mass number times u (MassNote), then the thin-foil guard's note for a
  // foil that takes more than 5 % of the beam's energy or stops it.
  std::vector<std::string> notes;

  // The form's six texts T, Z, z, A, t, a: T in MeV, Z and A the target's
  // effective element (for one element its Z and atomic weight, for a
  // compound every digit of the double), z the charge, t in mg/cm², a =
  // m c² / 938.279 MeV; T, t and a to 15 significant digits.
  std::array<std::string, 6> FormTexts(const NumberFormat& format) const;
  // The six inputs exactly as the form reads FormTexts, in any format.
  Inputs FormInputs() const;
};

struct FoilReading {
  // What read: the projectile and the target on their own, for a caller that
  // shows them while another field still has a fault.
  std::optional<targets::Beam> beam;
  std::optional<targets::Target> target;
  // The whole request, when every field reads.
  std::optional<FoilRequest> request;
  // Every field that cannot be read, in the fields' order, and after them
  // what needs two fields together (an energy per u needs the projectile's
  // mass, a thickness as a length the target's density).
  std::vector<FieldFault> faults;
};

// Reads the four fields. Never throws for any text. The thin-foil guard's
// note uses the stopping powers with `meanExcitationEnergyEv` (eV) in place
// of the target's I where it is given.
FoilReading ReadFoil(const FoilTexts& texts,
                     std::optional<double> meanExcitationEnergyEv = std::nullopt);

// The request of the four texts, for a caller that takes one fault at a
// time: throws targets::InputError for the first field that does not read,
// its message naming the field ("target: unknown element symbol 'Xx' (at
// character 1)").
FoilRequest RequireFoil(const FoilTexts& texts,
                        std::optional<double> meanExcitationEnergyEv = std::nullopt);

// Runs `read`, which reads one field's text; a targets::InputError it throws
// comes out naming `field`, as RequireFoil's do. For a caller that reads a
// single field on its own (an energy beside arrays of thicknesses).
template <typename Read>
auto ReadOneField(FoilField field, Read read) -> decltype(read());

// The note for a projectile whose mass is its mass number times u, else "".
std::string MassNote(const targets::Beam& beam);

// The request and what the chain made of it.
struct FoilCalculation {
  FoilRequest request;
  CalculationOutcome outcome;
};
FoilCalculation CalculateFoil(FoilRequest request, const NumberFormat& format);

// Why the chain did not reach θ for this foil, in words for the user: the
// TooThinNote where that is why, else which of the form's messages it would
// give; "" when it did.
std::string ChainRefusal(const CalculationOutcome& outcome);

// Where the chain stopped because the foil is too thin for multiple
// scattering (b below 1, so that B − ln B = b has no root and the form answers
// "inny blad"), the note that says so in a physicist's words: "too thin for
// multiple scattering: b = 0.8 is below 1 (B - ln B = b has no root), and the
// form answers "inny blad""; else "". The same words in every front end.
std::string TooThinNote(const CalculationOutcome& outcome);

template <typename Read>
auto ReadOneField(FoilField field, Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const targets::InputError& error) {
    throw targets::InputError(std::string(FieldName(field)) + ": " + error.Fault(), error.Column());
  }
}

}  // namespace veltrano
