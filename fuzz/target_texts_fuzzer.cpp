// Fuzzes the readers of targets, beams, energies and thicknesses.
//
// Input: up to four TAB-separated texts, read as a projectile, an energy, a
// target and a thickness (the batch program's --targets line).
// Checks: a text is either read or refused with InputError, whose place lies
// within the text; nothing else escapes. A target read has elements with
// positive amounts, shares that add up to 1, and an effective element that
// Bethe's rule keeps within its elements: min Zᵢ ≤ Z_eff ≤ max Zᵢ and
// min Zᵢ(Zᵢ+1)/Aᵢ ≤ S ≤ max Zᵢ(Zᵢ+1)/Aᵢ. When all four are read, the six
// input texts are numbers the form reads, and its chain runs on them.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "fuzz/fuzz_check.h"
#include "scattering/numbers/number_parsing.h"
#include "scattering/targets/form_inputs.h"
#include "scattering/targets/input_error.h"

using namespace veltrano;
using namespace veltrano::targets;
using veltrano::fuzz::Quote;

namespace {

int Characters(std::string_view text) {
  int count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

template <typename Read>
auto ReadOrRefuse(std::string_view text, Read read) -> std::optional<decltype(read(text))> {
  try {
    return read(text);
  } catch (const InputError& error) {
    FUZZ_REQUIRE(error.Column() >= 0 && error.Column() <= Characters(text) + 1,
                 Quote(std::string(text)) + ": " + error.what());
    FUZZ_REQUIRE(!error.Fault().empty(), Quote(std::string(text)));
    return std::nullopt;
  }
}

void CheckTarget(const std::string& text, const Target& target) {
  FUZZ_REQUIRE(!target.components.empty(), Quote(text));
  double chiShares = 0.0, massShares = 0.0;
  double minZ = 1e9, maxZ = 0.0, minS = 1e9, maxS = 0.0;
  for (const TargetComponent& c : target.components) {
    FUZZ_REQUIRE(c.atoms > 0.0 && std::isfinite(c.atoms), Quote(text));
    chiShares += c.chiShare;
    massShares += c.massFraction;
    const double Z = c.element->Z;
    minZ = std::min(minZ, Z);
    maxZ = std::max(maxZ, Z);
    const double s = Z * (Z + 1) / c.element->atomicWeight;
    minS = std::min(minS, s);
    maxS = std::max(maxS, s);
  }
  FUZZ_REQUIRE(std::fabs(chiShares - 1.0) < 1e-12 && std::fabs(massShares - 1.0) < 1e-12,
               Quote(text));
  FUZZ_REQUIRE(target.zEff >= minZ * (1 - 1e-15) && target.zEff <= maxZ * (1 + 1e-15),
               Quote(text) + " Z_eff " + std::to_string(target.zEff));
  FUZZ_REQUIRE(target.S >= minS * (1 - 1e-14) && target.S <= maxS * (1 + 1e-14),
               Quote(text) + " S " + std::to_string(target.S));
  FUZZ_REQUIRE(std::isfinite(target.aEff) && target.aEff > 0.0, Quote(text));
  if (target.density)
    FUZZ_REQUIRE(*target.density > 0.0 && std::isfinite(*target.density), Quote(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t tab = input.find('\t', start);
    fields.push_back(input.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos || fields.size() == 4) break;
    start = tab + 1;
  }
  fields.resize(4);

  const auto beam = ReadOrRefuse(fields[0], ParseBeam);
  const auto energy = ReadOrRefuse(fields[1], ParseEnergy);
  const auto target = ReadOrRefuse(fields[2], ParseTarget);
  const auto thickness = ReadOrRefuse(fields[3], ParseThickness);
  if (beam) FUZZ_REQUIRE(std::isfinite(beam->a()) && beam->a() > 0.0, Quote(fields[0]));
  if (target) CheckTarget(fields[2], *target);
  if (!beam || !energy || !target || !thickness) return 0;

  const NumberFormat format;
  const auto six = ReadOrRefuse(fields[3], [&](std::string_view) {
    return FormInputTexts(*beam, *energy, *target, *thickness, format);
  });
  if (!six) return 0;
  for (const std::string& text : *six)
    FUZZ_REQUIRE(TryParseNumber(text, format).has_value(), Quote(input) + " gives " + Quote(text));
  batch::CalculateLine({(*six)[0], (*six)[1], (*six)[2], (*six)[3], (*six)[4], (*six)[5]}, format);
  return 0;
}
