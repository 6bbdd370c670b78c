// A run of probe lines on the simulator core: the text is assembled at 0x8000 with BREAK after
// it and run from the given registers and memory until the BREAK; the registers and RAM it
// leaves are the answer. Virtual registers ?b0 to ?b15 lie at 0x0000 to 0x000F; a wider one
// at its most significant byte (?w1 and ?l0 at 0x0002 and 0x0000, ?e0 at 0x0001).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TaProbeMachine {
  // A, X, Y, SP and CC by name.
  std::map<std::string, uint32_t> registers;
  std::map<uint32_t, uint8_t> memory;
};

struct TaProbeOutcome {
  // Empty when the run reached the BREAK.
  std::string error;
  uint32_t a = 0, x = 0, y = 0, sp = 0, cc = 0;
  std::vector<uint8_t> ramBefore, ramAfter;

  // "A=0x46 X=0x0000 Y=0x0000 SP=0x17FE CC=0x2A", then "mem 0x0003=0x46" per byte changed.
  std::string Text() const;
  uint8_t Byte(uint32_t address) const { return ramAfter.at(address); }
  // A byte register, SP, a flag or a virtual byte register (by TaReg number) after the run.
  uint32_t Value(uint32_t reg) const;
};

// The values of names in probe lines: `values` and the virtual registers at their addresses.
std::map<std::string, int64_t> TaProbeNames(const std::map<std::string, int64_t>& values = {});

// Probe lines assembled once, for runs from many starts.
class TaProbeProgram {
public:
  // `values` names the constants the text uses besides the virtual registers.
  explicit TaProbeProgram(const std::string& text, const std::map<std::string, int64_t>& values = {});
  // Empty when the text assembled.
  const std::string& Error() const { return error_; }
  TaProbeOutcome Run(const TaProbeMachine& start) const;

private:
  std::string error_;
  std::vector<uint8_t> bytes_;
};

TaProbeOutcome TaProbeRun(const std::string& text, const TaProbeMachine& start,
                          const std::map<std::string, int64_t>& values = {});
