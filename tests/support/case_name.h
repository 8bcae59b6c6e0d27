// Names each case of a parameterised test after the `name` field of its
// parameter:
//   INSTANTIATE_TEST_SUITE_P(Texts, ValidNumberTest, ::testing::Values(...),
//                            test_support::CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace veltrano::test_support {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return std::string(test.param.name);
  }
};

}  // namespace veltrano::test_support
