#include "batch/energy_loss_lines.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <vector>

#include "batch/line_loop.h"
#include "batch/target_lines.h"
#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/energy_loss/stopping_table_cache.h"
#include "scattering/targets/input_error.h"
#include "scattering/foil/foil_request.h"

namespace veltrano::batch {
namespace {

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

}  // namespace

std::string EnergyLossHeader() {
  return "# projectile\tenergy\ttarget\tthickness\tT_in_MeV\tT_out_MeV\tdE_MeV\tT_mean_MeV\t"
         "sigma_E_MeV\tstopping_MeV_cm2_g\tstopping_electronic_MeV_cm2_g\t"
         "stopping_nuclear_MeV_cm2_g\tstopping_radiative_MeV_cm2_g\tcsda_range_g_cm2\t"
         "thickness_g_cm2\tI_eV\tkappa\tregime\tmost_probable_loss_MeV\tstatus\tmessages";
}

std::string EnergyLossLine(std::string_view line, std::optional<double> meanExcitationEnergy) {
  thread_local energy_loss::StoppingTableCache cache;
  const FoilRequest request = RequireFoil(FoilLineTexts(line), meanExcitationEnergy);
  const double T = request.kineticEnergyMeV;
  const double t = request.arealMgPerCm2 * 1e-3;
  const energy_loss::StoppingTable& table =
      cache.TableFor(request.beam, request.target, meanExcitationEnergy);
  const energy_loss::FoilPassage p = energy_loss::ThroughFoil(table, T, t);

  // The request's notes: the mass taken as the mass number times u, then
  // the thin-foil guard's.
  std::vector<std::string> messages = request.notes;
  if (!table.absorber().hasDensityEffect)
    messages.push_back("the density of " + request.target.text +
                       " is not known: no density effect in the stopping power");

  std::string out;
  for (std::string_view field : SplitFields(line)) out.append(field).append("\t");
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
