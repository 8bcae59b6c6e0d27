// veltrano.distribution: the angular distribution behind a result, as the
// columns of the batch program's --distribution block.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "python/calculate_binding.h"
#include "scattering/distribution/angular_distribution.h"
#include "scattering/distribution/detector.h"
#include "scattering/distribution/distribution_table.h"
#include "scattering/distribution/distribution_source.h"

namespace veltrano::python {

// The χc, B and θ a successful result gives the distribution; ValueError
// with the reason (the batch block's "no distribution: ..." text) otherwise.
DistributionSource SourceOf(const PythonResult& result);

// What a detector sees (the numbers of the block's detector line), with σx,
// the rms displacement at the back of the foil, where the foil's geometric
// thickness is known.
struct PythonDetectorView {
  DetectorView view;
  std::optional<double> sigmaX;  // metres
};

// The table of one distribution: a read-only mapping from the column names
// of the core's table (kDistributionColumns, and kProjectedColumns with a
// detector, as the block with --detector) to float64 arrays, with the
// numbers of the block's first line, and of its detector line, beside it.
class PythonDistribution {
 public:
  PythonDistribution(const DistributionSource& source, const std::optional<Detector>& detector,
                     std::optional<double> foilThicknessMetres = std::nullopt);

  const DistributionSource& Source() const { return source_; }
  const AngularDistribution& Curve() const { return curve_; }
  const std::optional<Detector>& DetectorSeen() const { return detector_; }
  const std::optional<PythonDetectorView>& View() const { return view_; }
  const std::vector<std::string>& Names() const { return names_; }
  // The column of that name; KeyError for another name.
  pybind11::array Column(const std::string& name) const;

 private:
  DistributionSource source_;
  AngularDistribution curve_;
  std::optional<Detector> detector_;
  std::optional<PythonDetectorView> view_;
  std::vector<std::string> names_;
  std::vector<pybind11::array> columns_;
};

// The share of particles scattered by less than the cone's half-angle, in
// degrees: a float for a number, an array of the same shape for an array.
pybind11::object ShareWithin(const AngularDistribution& curve, pybind11::handle coneDegrees);

}  // namespace veltrano::python
