// The error classes of the calculation.
//
// Every failure is an exception of this hierarchy, raised where it arises:
//
//   Exception
//   ├── EMathError        arithmetic failures of the extended-precision regime
//   │   ├── EInvalidOp    0/0, square root or logarithm of a negative value
//   │   ├── EZeroDivide   a non-zero value divided by zero, logarithm of zero
//   │   └── EOverflow     a result beyond the extended range
//   └── EConvertError     a text that is not a number
//
// The calculation's one handler chooses its message by testing the class.
#pragma once

#include <exception>
#include <string>

namespace veltrano {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace veltrano
