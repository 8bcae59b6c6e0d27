#include "batch/energy_loss_lines.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <vector>

#include "batch/line_loop.h"
#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/energy_loss/stopping_table_cache.h"
#include "scattering/targets/input_error.h"
#include "scattering/targets/quantities.h"

namespace veltrano::batch {
namespace {

template <typename Read>
auto InField(std::string_view name, Read read) {
  try {
    return read();
  } catch (const targets::InputError& error) {
    throw targets::InputError(std::string(name) + ": " + error.Fault(), error.Column());
  }
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

const char* RegimeName(energy_loss::FoilPassage::Regime regime) {
  switch (regime) {
    case energy_loss::FoilPassage::Regime::kLandau:
      return "Landau";
    case energy_loss::FoilPassage::Regime::kVavilov:
      return "Vavilov";
    default:
      return "Gaussian";
  }
}

constexpr int kColumnsBeforeMessages = 16;  // after the four echoed fields

std::vector<std::string_view> FourFields(std::string_view line) {
  std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4)
    throw targets::InputError(
        "expected 4 TAB-separated fields (projectile, energy, target, thickness), found " +
            std::to_string(fields.size()),
        0);
  return fields;
}

}  // namespace

std::string EnergyLossHeader() {
  return "# projectile\tenergy\ttarget\tthickness\tT_in_MeV\tT_out_MeV\tdE_MeV\tT_mean_MeV\t"
         "sigma_E_MeV\tstopping_MeV_cm2_g\tstopping_electronic_MeV_cm2_g\t"
         "stopping_nuclear_MeV_cm2_g\tstopping_radiative_MeV_cm2_g\tcsda_range_g_cm2\t"
         "thickness_g_cm2\tI_eV\tkappa\tregime\tmost_probable_loss_MeV\tstatus\tmessages";
}

std::string EnergyLossLine(std::string_view line, std::optional<double> meanExcitationEnergy) {
  thread_local energy_loss::StoppingTableCache cache;
  const std::vector<std::string_view> f = FourFields(line);
  const targets::Beam beam = InField("projectile", [&] { return targets::ParseBeam(f[0]); });
  const targets::Energy energy = InField("energy", [&] { return targets::ParseEnergy(f[1]); });
  const targets::Target target = InField("target", [&] { return targets::ParseTarget(f[2]); });
  const targets::Thickness thickness =
      InField("thickness", [&] { return targets::ParseThickness(f[3]); });
  const double T = targets::KineticEnergyMeV(energy, beam);
  const double t =
      InField("thickness", [&] { return targets::ThicknessMgPerCm2(thickness, target) * 1e-3; });
  const energy_loss::StoppingTable& table = cache.TableFor(beam, target, meanExcitationEnergy);
  const energy_loss::FoilPassage p = energy_loss::ThroughFoil(table, T, t);

  std::vector<std::string> messages;
  if (!beam.massFromTable)
    messages.push_back("no tabulated mass for " + beam.name + ": its rest energy is taken as " +
                       std::to_string(beam.massNumber) + " u");
  if (const auto note = energy_loss::ThinFoilGuard(p, beam, f[1], target, f[3]))
    messages.push_back(*note);
  if (!table.absorber().hasDensityEffect)
    messages.push_back("the density of " + target.text +
                       " is not known: no density effect in the stopping power");

  std::string out;
  for (std::string_view field : f) out.append(field).append("\t");
  const bool passes = !p.stops;
  const std::vector<std::string> columns{
      Number(T),
      Number(p.exitEnergy),
      Number(p.energyLost),
      Number(p.meanEnergy),
      passes ? Number(p.energySpread) : "",
      Number(p.entranceStopping.total()),
      Number(p.entranceStopping.electronic),
      Number(p.entranceStopping.nuclear),
      Number(p.entranceStopping.radiative),
      Number(p.range),
      Number(t),
      Number(table.absorber().meanExcitationEnergy),
      p.kappa > 0 ? Number(p.kappa) : "",
      p.kappa > 0 ? RegimeName(p.regime) : "",
      passes && p.kappa > 0 ? Number(p.mostProbableLoss) : "",
      passes ? "passes" : "stops at " + Number(p.stopDepth) + " g/cm2"};
  for (const std::string& column : columns) out += column + '\t';
  for (std::size_t i = 0; i < messages.size(); ++i) out += (i ? " | " : "") + messages[i];
  return out;
}

int RunEnergyLossBatch(std::istream& in, std::ostream& out, std::ostream& err,
                       ControlCharacters controls, std::optional<double> meanExcitationEnergy) {
  const auto shown = [controls](std::string_view text) {
    return controls == ControlCharacters::kEscaped ? EscapeControlCharacters(text)
                                                   : std::string(text);
  };
  int status = 0;
  long lineNumber = 0;
  out << EnergyLossHeader() << '\n';
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsCopiedThrough(line)) {
      out << shown(line) << '\n';
      continue;
    }
    try {
      out << shown(EnergyLossLine(line, meanExcitationEnergy)) << '\n';
      continue;
    } catch (const targets::InputError& error) {
      err << "veltrano-batch: line " << lineNumber << ": " << EscapeControlCharacters(error.what())
          << '\n';
      out << '\n';
    } catch (const std::exception& error) {
      err << "veltrano-batch: line " << lineNumber << ": " << EscapeControlCharacters(error.what())
          << '\n';
      std::string echoed;
      for (std::string_view field : SplitFields(line)) echoed.append(field).append("\t");
      out << shown(echoed + std::string(kColumnsBeforeMessages, '\t') + error.what()) << '\n';
    }
    status = 1;
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
