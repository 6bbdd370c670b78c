// What the intercept tables ask of a peripheral-simulation unit: its name, and
// the values of register reads and writes it intercepts. The simulator stands
// each of its units behind one of these (the units' own interface is a plug-in
// contract of its own and cannot derive from this one).
#pragma once

#include "driver/framework/DkLocation.h"

#include <cstdint>
#include <string>

class PeripheralInterceptClient {
public:
  virtual ~PeripheralInterceptClient() = default;
  virtual std::string GetName() const = 0;
  // An access of byteCount bytes at location, made by the simulated program.
  virtual void InterceptedRead(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t& value) = 0;
  virtual void InterceptedWrite(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t value) = 0;
  // The same access seen through the simulator's memory; by default no different.
  virtual void DebuggerRead(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t& value) {
    InterceptedRead(cycles, location, byteCount, value);
  }
  virtual void DebuggerWrite(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t value) {
    InterceptedWrite(cycles, location, byteCount, value);
  }
};
