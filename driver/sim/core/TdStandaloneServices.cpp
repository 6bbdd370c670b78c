// Host services without a host: the direct zone mapping and owner-supplied symbols and
// device description values.
#include "driver/sim/core/TdStandaloneServices.h"

// Addresses pass through unchanged; for any other zone `resolved` is left untouched.
bool TdStandaloneServices::ResolveLocation(const TdLocation& location, TdResolvedLocation& resolved) {
  if (location.zone != kTdMemoryZone && location.zone != kTdRegisterZone)
    return false;
  resolved.kind = location.zone == kTdMemoryZone ? kTdMemoryKind : kTdRegisterKind;
  resolved.address = location.address;
  return true;
}

// A symbol recorded without a location counts as not found, and `location` then keeps its old
// value.
bool TdStandaloneServices::FindSymbolLocation(const std::string& name, TdLocation& location) {
  auto it = symbols_.find(name);
  if (it == symbols_.end() || !it->second.hasLocation)
    return false;
  location = it->second.location;
  return true;
}

// Symbols of the same name come back in the order they were added, which std::multimap keeps for
// equal keys.
std::vector<TdSymbolCandidate> TdStandaloneServices::FindSymbolsByName(const std::string& name) {
  std::vector<TdSymbolCandidate> found;
  auto [first, last] = symbols_.equal_range(name);
  for (auto it = first; it != last; ++it)
    found.push_back(it->second);
  return found;
}

// Section and key must both match exactly, including case.
bool TdStandaloneServices::GetDeviceFileValue(const std::string& section, const std::string& key,
                                              std::string& value) {
  auto it = deviceValues_.find({section, key});
  if (it == deviceValues_.end())
    return false;
  value = it->second;
  return true;
}

// Callers count up from 0 until this returns false; entries keep the order they were added in.
bool TdStandaloneServices::GetResetEntry(uint32_t index, TdResetEntry& entry) {
  if (index >= resetEntries_.size())
    return false;
  entry = resetEntries_[index];
  return true;
}

// Adding a name twice keeps both symbols. Unlike the device description setters, this does not
// mark a device file as loaded.
void TdStandaloneServices::AddSymbol(const std::string& name, TdSymbolCandidate symbol) {
  symbols_.emplace(name, symbol);
}

void TdStandaloneServices::SetDeviceFileValue(const std::string& section, const std::string& key,
                                              const std::string& value) {
  deviceFileLoaded_ = true;
  // A second value for the same section and key replaces the first.
  deviceValues_[{section, key}] = value;
}

void TdStandaloneServices::AddResetEntry(const TdResetEntry& entry) {
  deviceFileLoaded_ = true;
  resetEntries_.push_back(entry);
}

bool TdStandaloneServices::GetInterruptDefinition(uint32_t index, std::string& text) {
  if (index >= interruptDefinitions_.size())
    return false;
  text = interruptDefinitions_[index];
  return true;
}

// TdMaskInterrupt looks its registers up once, in its constructor, so they must be added before
// the interrupt is built. A name missing at that point leaves a mask of 0, and without enable or
// priority bits the interrupt is never accepted.
bool TdStandaloneServices::LookupRegister(const std::string& name, TdInterruptRegister& reg) {
  auto it = registers_.find(name);
  if (it == registers_.end())
    return false;
  reg = it->second;
  return true;
}

// The line is stored unparsed, and its position becomes the index GetInterruptDefinition takes.
void TdStandaloneServices::AddInterruptDefinition(const std::string& text) {
  deviceFileLoaded_ = true;
  interruptDefinitions_.push_back(text);
}
