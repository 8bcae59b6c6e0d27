// A stand-in for the window that records what the calculation does to it,
// in order: "Edit9=1.5E-7" for a result written, "message: hej zero" for a
// message shown.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/chain/calculation.h"

namespace veltrano::test_support {

class RecordingWindow final : public CalculationWindow {
 public:
  RecordingWindow(std::array<std::string, 6> inputs) : inputs_(std::move(inputs)) {}

  std::string InputText(Box box) const override {
    reads.push_back(box);
    return inputs_.at(InputIndex(box));
  }
  void SetResultText(Box box, std::string_view text) override {
    results[box] = std::string(text);
    events.push_back(Label(box) + "=" + std::string(text));
  }
  // "Edit7" for β² ... "Edit14" for θ: the box as the window numbers it.
  static std::string Label(Box box) { return "Edit" + std::to_string(BoxNumber(box)); }
  void ShowMessage(std::string_view text) override {
    events.push_back("message: " + std::string(text));
  }

  // Result box text; boxes never written read as empty.
  std::string Result(Box box) const {
    auto it = results.find(box);
    return it == results.end() ? std::string() : it->second;
  }

  std::vector<std::string> events;
  std::map<Box, std::string> results;
  mutable std::vector<Box> reads;

 private:
  std::array<std::string, 6> inputs_;
};

}  // namespace veltrano::test_support
