// The values a peripheral unit window shows: data items of a unit (whole or a bit field), the
// inputs the window drives and the outputs it follows, and target registers found by name
// through the debugger kernel. Each provider binds to its unit or register once, when it is
// made; a unit or register that is missing then reads 0 and refuses writes.
#pragma once

#include "driver/framework/DkSymbols.h"
#include "driver/sim/psp/unit/DpPspUnit.h"
#include "driver/sim/psp/window/DpInfoProvider.h"

#include <cstdint>
#include <string>

class DpFormItem;

// Gathers the bits of value that mask selects into a compact number (bit positions below width).
uint32_t ExtractBits(uint32_t value, uint32_t width, uint32_t mask);
// Scatters the low bits of v into the positions of old that mask selects.
uint32_t InsertBits(uint32_t old, uint32_t v, uint32_t width, uint32_t mask);

class DpUnitDataProvider : public DpInfoProvider {
public:
  DpUnitDataProvider(std::string unitName, int index);
  int Get() override;
  bool Set(int value) override;

protected:
  uint32_t ReadItem() const;
  bool WriteItem(uint32_t value) const;

private:
  std::string unitName_;
  int index_;
  DpPspUnit* unit_;
};

// A bit field of a data item.
class DpUnitBitsProvider : public DpUnitDataProvider {
public:
  DpUnitBitsProvider(std::string unitName, int index, uint32_t mask, uint32_t width);
  int Get() override;
  bool Set(int value) override;

private:
  uint32_t mask_;
  uint32_t width_;
};

// Drives input `index` of the unit; it remembers what it drove.
class DpUnitOutputProvider : public DpInfoProvider {
public:
  DpUnitOutputProvider(std::string unitName, int index, int reserved);
  int Get() override { return lastValue_; }
  bool Set(int value) override;

private:
  std::string unitName_;
  int index_;
  DpPspUnit* unit_;
  [[maybe_unused]] int reserved_;  // the third construction argument: kept, not read
  int lastValue_ = 0;
};

// Follows output `index` of the unit: the output is connected to this provider's input 42 for
// the provider's lifetime, and a new value marks the listening item changed.
class DpUnitInputProvider : public DpInfoProvider, public DpPspInputConsumer {
public:
  static constexpr int32_t kInput = 42;

  DpUnitInputProvider(std::string unitName, int index, DpFormItem* listener);
  ~DpUnitInputProvider() override;
  int Get() override { return static_cast<int>(lastValue_); }
  bool Set(int) override { return false; }
  // On the run loop's thread: only stores the value and sets the listener's flag.
  void HandleInput(int32_t index, uint32_t value) override;

private:
  std::string unitName_;
  int index_;
  DpPspUnit* unit_;
  DpFormItem* listener_;
  uint32_t lastValue_ = 0;
};

// A whole target register.
class DpFullRegProvider : public DpInfoProvider {
public:
  explicit DpFullRegProvider(std::string registerName);
  int Get() override;
  bool Set(int value) override;

protected:
  bool IsValid() const { return valid_; }
  uint32_t ValueBits() const;
  uint32_t ReadRegister() const;
  bool WriteRegister(uint32_t value) const;

private:
  bool valid_;
  std::string registerName_;
  DkLocationInfo info_;
};

class DpRegBitsProvider : public DpFullRegProvider {
public:
  DpRegBitsProvider(std::string registerName, uint32_t mask);
  int Get() override;
  bool Set(int value) override;

private:
  uint32_t mask_;
};

// One register bit shown inverted: 1 while the bit is clear.
class DpRegBitInvProvider : public DpRegBitsProvider {
public:
  DpRegBitInvProvider(std::string registerName, uint32_t bit);
  int Get() override;
  bool Set(int value) override;
};

DpInfoProvider* MakeUnitDataProvider(const std::string& unitName, int index);
DpInfoProvider* MakeUnitBitsProvider(const std::string& unitName, int index, uint32_t mask, uint32_t width);
DpInfoProvider* MakeUnitOutputProvider(const std::string& unitName, int index, int reserved);
DpInfoProvider* MakeUnitInputProvider(const std::string& unitName, int index, DpFormItem* listener);
DpInfoProvider* MakeFullRegProvider(const std::string& registerName);
DpInfoProvider* MakeRegBitsProvider(const std::string& registerName, uint32_t mask);
DpInfoProvider* MakeRegBitInvProvider(const std::string& registerName, uint32_t bit);
