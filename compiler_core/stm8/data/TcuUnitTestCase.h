// Built-in self-check cases: each case registers itself when constructed; RunAllSelfChecks
// runs them all, reports on standard output and ends the run with a fatal error when a
// check failed, unless TCU_UNIT_IGNORE_ERRORS is set. TCU_UNIT_VERBOSE prints a heading
// per case and a "." per passing check. The compiler as shipped registers no case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The variable's value, or null when it is not set.
const char* GetEnv(const char* name);
std::string UnsignedToString(uint32_t n);

class TcuUnitTestCase {
public:
  explicit TcuUnitTestCase(const char* name);
  TcuUnitTestCase(const TcuUnitTestCase&) = delete;
  TcuUnitTestCase& operator=(const TcuUnitTestCase&) = delete;
  // Leaves the registry, so that a case that goes away is not run.
  virtual ~TcuUnitTestCase();

  virtual void Run() = 0;

  // Failed checks are counted and reported; the case goes on.
  void Progress();
  void Error(const std::string& message);
  void Check(bool condition, const std::string& message);
  void CheckEqual(uint32_t a, uint32_t b, const std::string& message);
  void CheckGreaterOrEqual(uint32_t a, uint32_t b, const std::string& message);
  void CheckLessOrEqual(uint32_t a, uint32_t b, const std::string& message);

private:
  friend void RunAllSelfChecks();

  class Reporter;
  std::unique_ptr<Reporter> reporter_;
};

void RunAllSelfChecks();
