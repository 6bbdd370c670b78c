// A way of generating a switch: its estimates of code size, data size and cycles for a given
// switch, the case orders it can work in, the code at the switch and, for the table forms,
// the table as data lines. The registry lists the target's prototypes, among which the switch
// strategy chooses; the chosen prototype's clone generates the switch.
#pragma once

#include "compiler_core/stm8/switch/TtSwitchAnalyzer.h"

#include <cstdint>
#include <memory>
#include <vector>

// Reserved for generators that carry choices of their own through the strategy.
class TtSwitchCookie {};
// Where a table is written: data lines with their byte counts and mode changes.
class TaLineSink;

class TtSwitchGenerator {
public:
  virtual ~TtSwitchGenerator() = default;
  // A generator of the same class that works on the analyzer.
  virtual std::unique_ptr<TtSwitchGenerator> Clone(std::unique_ptr<TtSwitchAnalyzer> analyzer,
                                                   TtSwitchCookie* cookie) const = 0;
  // The kind the selection terminals know: 1 to 6.
  virtual int Kind() const = 0;
  // False declines the switch.
  virtual bool SpeedEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& fewest, uint32_t& typical,
                             uint32_t& most) const = 0;
  virtual bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const = 0;
  virtual void GenerateCode() = 0;
  virtual void GenerateData(TaLineSink& sink) = 0;
  virtual void CanServe(bool& signedOrder, bool& unsignedOrder) const = 0;

  // Null for a prototype.
  TtSwitchAnalyzer* Analyzer() const { return analyzer_.get(); }
  // A prototype has no analyzer.
  explicit TtSwitchGenerator(std::unique_ptr<TtSwitchAnalyzer> analyzer) : analyzer_(std::move(analyzer)) {}

private:
  std::unique_ptr<TtSwitchAnalyzer> analyzer_;
};

// The process-wide list of prototypes, in registration order; the prototypes live for the run.
class TtSwitchRegistry {
public:
  static TtSwitchRegistry& Instance();
  void Register(const TtSwitchGenerator& prototype) { prototypes_.push_back(&prototype); }
  const std::vector<const TtSwitchGenerator*>& Prototypes() const { return prototypes_; }
  void Clear() { prototypes_.clear(); }

private:
  std::vector<const TtSwitchGenerator*> prototypes_;
};
