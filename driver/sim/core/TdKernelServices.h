// What the simulator core needs of the debugger host: location resolution, symbol look-up,
// the device description file and warnings. The driver binds it to the host's kernel; the
// core's tests and the trace runner use TdStandaloneServices. ResolveLocation lies on the
// path of every simulated memory access and every register write, so a binding must answer
// it without allocating.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>
#include <string>
#include <vector>

// A symbol found by name, as the start-address parser needs it.
struct TdSymbolCandidate {
  bool hasLocation = false;  // the kernel gave its location in a fresh context
  TdLocation location;
  bool flag = false;  // the kernel's symbol flag; a start address needs it false
};

// Where a named interrupt register lives and which bits of it belong to the interrupt.
struct TdInterruptRegister {
  TdLocation location;
  uint8_t width = 8;  // bits
  uint8_t mask = 0;
};

// One special function register reset value of the device description file.
struct TdResetEntry {
  std::string name;
  uint32_t address = 0;
  uint32_t value = 0;
  uint32_t size = 0;  // bytes
};

class TdKernelServices {
public:
  virtual ~TdKernelServices() = default;

  // Resolves a location in the kernel's base context; false when it does not resolve.
  virtual bool ResolveLocation(const TdLocation& location, TdResolvedLocation& resolved) = 0;
  // The location of the symbol of that name; false when there is no such symbol.
  virtual bool FindSymbolLocation(const std::string& name, TdLocation& location) = 0;
  // Every symbol of that name, in the kernel's order; empty when the text names none.
  virtual std::vector<TdSymbolCandidate> FindSymbolsByName(const std::string& name) = 0;

  virtual bool IsDeviceFileLoaded() = 0;
  // The value of a key in a section of the loaded device description file.
  virtual bool GetDeviceFileValue(const std::string& section, const std::string& key,
                                  std::string& value) = 0;
  // Reset entry `index`; false after the last one.
  virtual bool GetResetEntry(uint32_t index, TdResetEntry& entry) = 0;

  // Interrupt definition line `index` of the device description; false after the last.
  virtual bool GetInterruptDefinition(uint32_t index, std::string& text) = 0;
  // A register (or register bit field) known by that name; false when there is none.
  virtual bool LookupRegister(const std::string& name, TdInterruptRegister& reg) = 0;

  virtual void ReportWarning(const std::string& text) = 0;
};
