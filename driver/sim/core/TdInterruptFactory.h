// The STM8 interrupt controller's sources and the factory that builds them from one-line
// interrupt descriptions ("name vector priority enable pending priority-register", or a
// lone name looked up in the device description). A maskable interrupt reads its
// registers in simulated memory and follows the STM8 interrupt levels; a non-maskable one
// is always taken.
#pragma once

#include "driver/sim/core/TdKernelServices.h"
#include "driver/sim/core/TduInterrupt.h"

#include <memory>
#include <string>

class TdKernelServices;

// What the parser reads from a description.
struct TdInterruptDefinition {
  std::string name;
  uint32_t vector = 0;
  // 0 for "-", n + 1 for a number n; 1024 is the non-maskable interrupt.
  uint32_t priority = 0;
  std::string enableRegister;
  std::string pendingRegister;
  std::string priorityRegister;
};

constexpr uint32_t kTdNmiPriority = 1024;

class TdBasicInterrupt : public TduInterrupt {
public:
  using TduInterrupt::TduInterrupt;
};

class TdMaskInterrupt final : public TdBasicInterrupt {
public:
  TdMaskInterrupt(TdKernelServices& services, const std::string& definition, const TdInterruptDefinition& parsed);

  void SetRequest(uint64_t time, bool on) override;
  bool IsRequested(uint64_t time) override;
  bool Accept(uint64_t& time) override;

  std::string GetEnableRegister() const { return enableName_; }
  std::string GetPendingRegister() const { return pendingName_; }
  std::string GetPriorityRegister() const { return priorityName_; }

private:
  // The register's bits at `time`; 0 when the register is unknown.
  uint8_t ReadRegister(uint64_t time, const TdInterruptRegister& reg) const;

  std::string enableName_;
  std::string pendingName_;
  std::string priorityName_;
  TdInterruptRegister enable_;
  TdInterruptRegister pending_;
  TdInterruptRegister priorityRegister_;
};

class TdNmiInterrupt final : public TdBasicInterrupt {
public:
  TdNmiInterrupt(const std::string& definition, const TdInterruptDefinition& parsed)
      : TdBasicInterrupt(definition, parsed.name, parsed.priority, parsed.vector) {}

  void SetRequest(uint64_t, bool) override {}
  bool IsRequested(uint64_t) override { return true; }
  bool Accept(uint64_t& time) override;
  bool RearmOnEntry(bool) override { return true; }
};

class TduInterruptFactory {
public:
  virtual ~TduInterruptFactory() = default;
  virtual int Hook(int) { return 0; }
  // An error text, empty when the description is acceptable.
  virtual std::string CheckDefinition(const std::string& text) = 0;
  // A new source; description errors are reported as warnings and the source is built
  // from what was read.
  virtual std::unique_ptr<TduInterrupt> Create(const std::string& text) = 0;
  virtual bool CanEditDescription() { return true; }
};

class TdBasicInterruptFactory final : public TduInterruptFactory {
public:
  explicit TdBasicInterruptFactory(TdKernelServices& services) : services_(services) {}

  std::string CheckDefinition(const std::string& text) override;
  std::unique_ptr<TduInterrupt> Create(const std::string& text) override;
  // Fills `definition` as far as the text reads; the error text, empty on success.
  std::string ParseDefinition(const std::string& text, TdInterruptDefinition& definition);

private:
  TdKernelServices& services_;
};
