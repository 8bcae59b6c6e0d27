#include "batch/scattering_lines.h"

#include <cstdio>
#include <istream>
#include <numbers>
#include <ostream>
#include <sstream>
#include <vector>

#include "batch/target_lines.h"
#include "scattering/distribution/distribution_block.h"
#include "scattering/foil/foil_request.h"
#include "scattering/moliere_bethe/foil_scattering.h"
#include "scattering/targets/input_error.h"

namespace veltrano::batch {

LineScattering ScatterLine(std::string_view line, const moliere_bethe::ModelOptions& options) {
  const FoilRequest request = RequireFoil(FoilLineTexts(line));
  return {SplitFields(line),
          moliere_bethe::ScatterThroughFoil(request.beam, request.energy, request.target,
                                            request.thickness, options),
          request.geometricMetres};
}

namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string Number(const std::optional<double>& value, double scale = 1) {
  return value ? Number(*value * scale) : std::string();
}

constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

std::string ScatteringHeader() {
  return "# projectile\tenergy\ttarget\tthickness\talpha_born\tcharge\tchi_c_rad\tB\t"
         "theta_1e_deg\ttheta0_mrad\thanson_theta0_mrad\thighland_theta0_mrad\t"
         "lynch_dahl_theta0_mrad\tx_over_X0\tT_out_MeV\tform_theta_deg\tmessages";
}

std::string ScatteringLine(std::string_view line, const moliere_bethe::ModelOptions& options) {
  const LineScattering read = ScatterLine(line, options);
  const moliere_bethe::ScatteringResult& m = read.scattering.model;
  std::string out;
  for (std::string_view field : read.fields) out.append(field).append("\t");
  const bool known = !m.stopped;
  std::string charge = Number(m.entranceCharge);
  if (m.exitCharge != m.entranceCharge) charge += "-" + Number(m.exitCharge);
  if (!known) charge.clear();
  const std::vector<std::string> columns{
      known ? Number(m.largestAlpha) : "",  charge,
      known ? Number(m.chiC) : "",          Number(m.B),
      Number(m.theta1e, kDegrees),          Number(m.theta0, 1e3),
      Number(m.hansonTheta0, 1e3),          Number(m.highlandTheta0, 1e3),
      Number(m.lynchDahlTheta0, 1e3),       known ? Number(m.xOverX0) : "",
      known ? Number(m.exitEnergyMeV) : "", Number(read.scattering.formThetaDegrees)};
  for (const std::string& column : columns) out += column + '\t';
  for (std::size_t i = 0; i < read.scattering.messages.size(); ++i)
    out += (i ? " | " : "") + read.scattering.messages[i];
  return out;
}

int RunScatteringBatch(std::istream& in, std::ostream& out, std::ostream& err, BatchOutput output,
                       ControlCharacters controls, const std::optional<Detector>& detector,
                       const moliere_bethe::ModelOptions& options) {
  const auto shown = [controls](std::string_view text) {
    return controls == ControlCharacters::kEscaped ? EscapeControlCharacters(text)
                                                   : std::string(text);
  };
  int status = 0;
  long lineNumber = 0;
  bool firstBlock = true;
  if (output == BatchOutput::kResults) out << ScatteringHeader() << '\n';
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (IsCopiedThrough(line)) {
      if (output == BatchOutput::kResults) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << shown(line) << '\n';
      }
      continue;
    }
    std::optional<LineScattering> read;
    std::string problem;
    try {
      if (output == BatchOutput::kResults) {
        out << shown(ScatteringLine(line, options)) << '\n';
        continue;
      }
      read = ScatterLine(line, options);
    } catch (const targets::InputError& error) {
      problem = error.what();
    } catch (const std::exception& error) {
      problem = error.what();
    }
    if (!problem.empty()) {
      err << "veltrano-batch: line " << lineNumber << ": " << EscapeControlCharacters(problem)
          << '\n';
      status = 1;
    }
    if (output == BatchOutput::kResults) {
      out << '\n';
      continue;
    }
    if (!firstBlock) out << "\n\n";
    firstBlock = false;
    std::optional<DistributionSource> source;
    std::string failure = problem;
    if (read && read->scattering.model.B && read->scattering.model.theta1e) {
      source = DistributionSource{read->scattering.model.chiC, *read->scattering.model.B,
                                  read->scattering.formThetaDegrees.value_or(0)};
    } else if (read) {
      failure = read->scattering.messages.empty() ? "no width" : read->scattering.messages.back();
    }
    std::ostringstream block;
    WriteDistributionBlock(block, lineNumber, source, failure, detector,
                           read ? read->thicknessMetres : std::nullopt);
    out << shown(block.str());
  }
  return status;
}

}  // namespace veltrano::batch
