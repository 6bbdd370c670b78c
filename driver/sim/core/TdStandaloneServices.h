// Host services for running the core outside a debugger host (the trace runner, tests):
// zone 0 resolves to memory and zone 1 to registers, symbols and the device description
// are whatever the owner puts in, and warnings are collected for the owner to show.
#pragma once

#include "driver/sim/core/TdKernelServices.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class TdStandaloneServices final : public TdKernelServices {
public:
  bool ResolveLocation(const TdLocation& location, TdResolvedLocation& resolved) override;
  bool FindSymbolLocation(const std::string& name, TdLocation& location) override;
  std::vector<TdSymbolCandidate> FindSymbolsByName(const std::string& name) override;
  bool IsDeviceFileLoaded() override { return deviceFileLoaded_; }
  bool GetDeviceFileValue(const std::string& section, const std::string& key,
                          std::string& value) override;
  bool GetResetEntry(uint32_t index, TdResetEntry& entry) override;
  bool GetInterruptDefinition(uint32_t index, std::string& text) override;
  bool LookupRegister(const std::string& name, TdInterruptRegister& reg) override;
  void ReportWarning(const std::string& text) override { warnings_.push_back(text); }

  void AddSymbol(const std::string& name, TdSymbolCandidate symbol);
  // Marks a device description as loaded and sets one of its values.
  void SetDeviceFileValue(const std::string& section, const std::string& key, const std::string& value);
  void AddResetEntry(const TdResetEntry& entry);
  // Marks a device description as loaded and appends an interrupt definition line.
  void AddInterruptDefinition(const std::string& text);
  void AddRegister(const std::string& name, const TdInterruptRegister& reg) { registers_[name] = reg; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

private:
  std::multimap<std::string, TdSymbolCandidate> symbols_;
  bool deviceFileLoaded_ = false;
  std::map<std::pair<std::string, std::string>, std::string> deviceValues_;
  std::vector<TdResetEntry> resetEntries_;
  std::vector<std::string> interruptDefinitions_;
  std::map<std::string, TdInterruptRegister> registers_;
  std::vector<std::string> warnings_;
};
