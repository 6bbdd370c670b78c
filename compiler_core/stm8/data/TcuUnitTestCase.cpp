// The self-check registry, the reporter's line layout and the final verdict.
#include "compiler_core/stm8/data/TcuUnitTestCase.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

constexpr size_t kLineLimit = 72;

std::vector<TcuUnitTestCase*>& Registry() {
  static std::vector<TcuUnitTestCase*> cases;
  return cases;
}

bool Verbose() {
  static const bool verbose = GetEnv("TCU_UNIT_VERBOSE") != nullptr;
  return verbose;
}

}  // namespace

class TcuUnitTestCase::Reporter {
public:
  explicit Reporter(const char* name) : name_(name) {}

  void Start() {
    started_ = true;
    std::cout << "Testing " << name_ << ":\n";
    Write(" [");
  }

  void Pass() {
    if (Verbose()) Write(".");
  }

  void Fail(const std::string& text) {
    if (!started_) Start();
    ++errors_;
    // Written past the line rule: the column goes on from where it was before the error.
    std::cout << "\n  Unit Test Error: " << text << '\n';
    Write("        ");
  }

  bool Started() const { return started_; }
  uint32_t Errors() const { return errors_; }

private:
  void Write(const std::string& piece) {
    if (column_ + piece.size() > kLineLimit && column_ != 0) {
      std::cout << '\n';
      column_ = 0;
    }
    std::cout << piece;
    column_ += piece.size();
  }

  bool started_ = false;
  std::string name_;
  size_t column_ = 0;
  uint32_t errors_ = 0;
};

const char* GetEnv(const char* name) { return std::getenv(name); }

std::string UnsignedToString(uint32_t n) {
  std::ostringstream text;
  text << n;
  return text.str();
}

TcuUnitTestCase::TcuUnitTestCase(const char* name) : reporter_(std::make_unique<Reporter>(name)) {
  Registry().push_back(this);
}

TcuUnitTestCase::~TcuUnitTestCase() {
  std::vector<TcuUnitTestCase*>& cases = Registry();
  cases.erase(std::remove(cases.begin(), cases.end(), this), cases.end());
}

void TcuUnitTestCase::Progress() { reporter_->Pass(); }

void TcuUnitTestCase::Error(const std::string& message) { reporter_->Fail(message); }

void TcuUnitTestCase::Check(bool condition, const std::string& message) {
  if (condition)
    reporter_->Pass();
  else
    reporter_->Fail(message);
}

void TcuUnitTestCase::CheckEqual(uint32_t a, uint32_t b, const std::string& message) {
  Check(a == b, UnsignedToString(a) + " != " + UnsignedToString(b) + " -- " + message);
}

// The ordering checks state the relation that was expected.
void TcuUnitTestCase::CheckGreaterOrEqual(uint32_t a, uint32_t b, const std::string& message) {
  Check(a >= b, UnsignedToString(a) + " >= " + UnsignedToString(b) + " -- " + message);
}

void TcuUnitTestCase::CheckLessOrEqual(uint32_t a, uint32_t b, const std::string& message) {
  Check(a <= b, UnsignedToString(b) + " >= " + UnsignedToString(a) + " -- " + message);
}

void RunAllSelfChecks() {
  uint32_t failedModules = 0;
  uint32_t failedTests = 0;
  for (TcuUnitTestCase* test : Registry()) {
    TcuUnitTestCase::Reporter& reporter = *test->reporter_;
    if (Verbose() && !reporter.Started()) reporter.Start();
    test->Run();
    if (reporter.Started()) std::cout << "]\n";
    if (reporter.Errors() != 0) ++failedModules;
    failedTests += reporter.Errors();
  }
  if (failedModules == 0) return;
  const std::string stars(50, '*');
  std::cout << stars << "\n*** Failed modules: " << failedModules << "\n*** Failed tests:   " << failedTests
            << "\n***\n*** Set the trace variable TCU_UNIT_IGNORE_ERRORS to ignore errors\n"
            << stars << '\n';
  std::cout.flush();
  if (!GetEnv("TCU_UNIT_IGNORE_ERRORS")) FatalGeneralError("Unit test failed.");
}
