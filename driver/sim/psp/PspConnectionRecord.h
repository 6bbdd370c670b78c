// One connection from a unit output to an input, as the system configuration names it (the
// four names) and as units made it (the pointers and indexes).
#pragma once

#include <cstdint>
#include <string>

class DpPspUnitApi;
class DpPspInputConsumer;

struct PspConnectionRecord {
  std::string fromUnitName;
  DpPspUnitApi* fromUnit = nullptr;
  std::string outputName;
  int32_t outputIndex = 0;
  std::string toUnitName;
  DpPspInputConsumer* toConsumer = nullptr;
  std::string inputName;
  int32_t inputIndex = 0;
  uint32_t mask = 0;
};
