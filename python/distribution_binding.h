// veltrano.distribution: the angular distribution behind a result, as the
// columns of the batch program's --distribution block.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "python/calculate_binding.h"
#include "scattering/distribution/distribution_table.h"
#include "scattering/distribution/distribution_source.h"

namespace veltrano::python {

// The χc, B and θ a successful result gives the distribution; ValueError
// with the reason (the batch block's "no distribution: ..." text) otherwise.
DistributionSource SourceOf(const PythonResult& result);

// The table of one distribution: a read-only mapping from the column names
// of the core's table (kDistributionColumns) to float64 arrays, with the
// numbers of the block's first line beside it.
class PythonDistribution {
 public:
  explicit PythonDistribution(const DistributionSource& source);

  const DistributionSource& Source() const { return source_; }
  const AngularDistribution& Curve() const { return curve_; }
  const std::vector<std::string>& Names() const { return names_; }
  // The column of that name; KeyError for another name.
  pybind11::array Column(const std::string& name) const;

 private:
  DistributionSource source_;
  AngularDistribution curve_;
  std::vector<std::string> names_;
  std::vector<pybind11::array> columns_;
};

// The share of particles scattered by less than the cone's half-angle, in
// degrees: a float for a number, an array of the same shape for an array.
pybind11::object ShareWithin(const AngularDistribution& curve, pybind11::handle coneDegrees);

}  // namespace veltrano::python
