// The clustering keys of static variables: variables in the same named segment with the same
// placement class share a key, numbered in order of first use; a variable without a segment
// name is keyed by its class alone (a negative number).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PaVariableSymbol;

class GoClusterKeys {
public:
  static GoClusterKeys& Instance();
  int32_t KeyOf(const std::optional<std::string>& segment, int32_t placementClass);

private:
  std::vector<std::pair<std::string, int32_t>> pairs_;
};

// -4 persistent, -1 no_init, -2 const or read-only placement, -3 any other.
int32_t GoPlacementClass(const PaVariableSymbol& variable);
