// STM8 register indices, used by every register access inside the simulator, and the
// condition-code bits.
#pragma once

#include <cstdint>

enum TdRegisterIndex : uint8_t {
  TdRegA = 0,
  TdRegX = 1,
  TdRegXL = 2,
  TdRegXH = 3,
  TdRegY = 4,
  TdRegYL = 5,
  TdRegYH = 6,
  TdRegSP = 7,
  TdRegPC = 8,
  TdRegPCL = 9,
  TdRegPCH = 10,
  TdRegPCE = 11,
  TdRegCC = 12,
};

// Condition-code bits; bit 6 is always 0.
namespace TdCc {
constexpr uint8_t V = 0x80;
constexpr uint8_t Bit6 = 0x40;
constexpr uint8_t I1 = 0x20;
constexpr uint8_t H = 0x10;
constexpr uint8_t I0 = 0x08;
constexpr uint8_t N = 0x04;
constexpr uint8_t Z = 0x02;
constexpr uint8_t C = 0x01;
}  // namespace TdCc
