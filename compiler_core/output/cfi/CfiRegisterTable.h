// The target's registers as call frame information names them: number, name and width,
// registers composed of parts, and the two special registers (the stack pointer and the
// return address column).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CfiRegisterTable {
 public:
  struct Register {
    std::string name;
    uint32_t bits;
    // The parts, most significant first; empty for a register of its own.
    std::vector<uint32_t> parts;
  };

  void AddRegister(uint32_t number, const std::string& name, uint32_t bits);
  // `whole` is made of `parts`, given from the most significant.
  void ComposeRegister(uint32_t whole, const std::vector<uint32_t>& parts);
  void SetSpecialRegisters(uint32_t first, uint32_t second) { special_ = {first, second}; }

  const std::map<uint32_t, Register>& Registers() const { return registers_; }
  const Register& Get(uint32_t number) const;
  std::pair<uint32_t, uint32_t> SpecialRegisters() const { return special_; }

 private:
  std::map<uint32_t, Register> registers_;
  std::pair<uint32_t, uint32_t> special_{0, 0};
};
