#include "fuzz/fuzz_input.h"

#include <array>
#include <cstring>
#include <string>

namespace veltrano::fuzz {
namespace {

constexpr std::array<std::string_view, 8> kDecimalSeparators = {
    ".", ",", "\u066B", "\u00B7", "\u2396", "\uFF0E", "\u2027", "\u02D9"};
constexpr std::array<std::string_view, 8> kGroupSeparators = {
    "", ",", ".", "'", "\u202F", "\u00A0", "\u066C", "\u2019"};

std::string TakeRaw(std::string_view& data) {
  if (data.empty()) return {};
  const size_t length = std::min<size_t>(static_cast<unsigned char>(data[0]) % 4, data.size() - 1);
  std::string raw(data.substr(1, length));
  data.remove_prefix(1 + length);
  return raw;
}

}  // namespace

std::string_view TakeNumberFormat(std::string_view data, NumberFormat& format) {
  if (data.empty()) {
    format = NumberFormat{".", ""};
    return data;
  }
  const auto choice = static_cast<unsigned char>(data[0]);
  data.remove_prefix(1);
  if (choice & 0x40) {
    format.decimalSeparator = TakeRaw(data);
    format.groupSeparator = TakeRaw(data);
  } else {
    format.decimalSeparator = std::string(kDecimalSeparators[choice & 7]);
    format.groupSeparator = std::string(kGroupSeparators[(choice >> 3) & 7]);
  }
  return data;
}

bool TakeExtended(std::string_view& data, long double& value) {
  unsigned char bytes[sizeof(long double)] = {};
  const size_t n = std::min<size_t>(10, data.size());
  std::memcpy(bytes, data.data(), n);
  data.remove_prefix(n);
  const unsigned exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  if (exponent == 0x7FFF) return false;
  if (exponent == 0)
    bytes[7] &= 0x7F;  // subnormal or zero: integer bit clear
  else
    bytes[7] |= 0x80;  // normal: integer bit set
  std::memcpy(&value, bytes, sizeof value);
  return true;
}

}  // namespace veltrano::fuzz
