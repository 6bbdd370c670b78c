// The debugger's commands on target state: the registers by name, memory in the formats
// and units of "x/NFU", and "set" of a variable or a register.
#pragma once

#include "tools/qvuehost/HostInspection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The target as these commands reach it: memory by address, registers by their offset in
// the driver's register zone; false when a byte cannot be read or written.
struct HostTarget {
  std::function<bool(uint64_t address, uint8_t* bytes, int32_t count)> readMemory;
  std::function<bool(uint64_t address, const uint8_t* bytes, int32_t count)> writeMemory;
  std::function<bool(uint32_t offset, uint8_t* bytes, int32_t count)> readRegister;
  std::function<bool(uint32_t offset, const uint8_t* bytes, int32_t count)> writeRegister;
};

// Each command answers false and the reason when it cannot be done.
// "info registers [NAME...]": name, hexadecimal value and the natural one (the place of pc,
// the set flags of cc).
bool ShowRegisters(const HostTarget& target, const std::string& names, const HostSay& say, std::string& error);
// "x/NFU ADDRESS": N units (1 when left out) in the format x, d, u or c (x when left out),
// the unit b, h or w of 1, 2 or 4 bytes (b when left out); sixteen bytes a line.
bool Examine(const HostTarget& target, std::string_view spec, const std::string& where, const HostSay& say,
             std::string& error);
// How the commands find what an expression stands for: its value as a number, and the
// address and size of the object it names; false and the reason when it has none.
struct HostEvaluator {
  std::function<bool(const std::string& expression, int64_t& value, std::string& error)> number;
  std::function<bool(const std::string& object, uint64_t& address, uint64_t& size, std::string& error)> object;
};
// "LVALUE = EXPR" or "$REGISTER = EXPR": the expression's value written to the object.
bool SetValue(const HostTarget& target, const HostEvaluator& evaluate, const std::string& assignment,
              std::string& error);
// The kernel's value of an expression as a number; false and the reason for an error or
// a value that is not a number.
bool EvaluateNumber(const std::string& expression, int64_t& value, std::string& error);
