// The code the test target's rules emit: one STM8 assembler line per instruction in a listing
// per function, and the operands the code pass hands from rule to rule in the records' value
// words (a register, an immediate, a variable's address or an address in X, a condition, or
// the bytes pushed for a call). SP-relative operands are written with the bytes pushed since
// the function's entry added, so that spills and arguments on the stack keep them right; they
// name their variable unless the entry laid the frame out, and are numbers from SP then.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CgCvm;
class CgLabelCvm;

struct T8Operand {
  enum Kind { kRegister, kImmediate, kStatic, kAuto, kIndexed, kCondition, kArguments };
  Kind kind = kRegister;
  int32_t reg = -1;     // kRegister, kIndexed
  int32_t value = 0;    // kImmediate: the constant; kStatic, kAuto, kIndexed: the offset; kArguments: bytes
  std::string name;     // kStatic, kAuto: the variable (none for a laid-out auto); kCondition: the
                        // jump's mnemonic when true
  std::string whenFalse;  // kCondition: the mnemonic of the opposite test

  static T8Operand Of(Kind kind, int32_t reg = -1, int32_t value = 0, std::string name = {},
                      std::string whenFalse = {}) {
    return {kind, reg, value, std::move(name), std::move(whenFalse)};
  }
};

class T8Code {
 public:
  // How the listing names what only the caller knows: variables and functions by their
  // address nodes, labels by their nodes.
  struct Names {
    std::function<std::string(const CgCvm&)> address;
    std::function<std::string(const CgLabelCvm&)> label;
  };

  // Forgets the previous function's code and operands. With `wholeLoop` the code generator's
  // own allocators serve the function: the entry lays the frame out, autos are written at their
  // offsets from SP, and a register variable's record holds its vertex of the colouring.
  void StartFunction(Names names, bool wholeLoop = false);
  const std::vector<std::string>& Lines() const { return lines_; }
  bool RunsWholeLoop() const { return wholeLoop_; }
  // What the entry reserved: the auto area's bytes and the saved page-zero bytes in push order.
  void SetFrame(uint32_t size, std::vector<int32_t> saved) { frameSize_ = size, saved_ = std::move(saved); }
  uint32_t FrameSize() const { return frameSize_; }
  const std::vector<int32_t>& SavedBytes() const { return saved_; }

  void Emit(const std::string& line) { lines_.push_back("  " + line); }
  void EmitLabel(const CgLabelCvm& label) { lines_.push_back(names_.label(label) + ":"); }
  std::string LabelName(const CgLabelCvm& label) const { return names_.label(label); }
  std::string AddressName(const CgCvm& node) const { return names_.address(node); }
  // Pushes and pops move every SP-relative operand written after them.
  void Pushed(int32_t bytes) { pushed_ += bytes; }
  int32_t PushedBytes() const { return pushed_; }

  // A new operand owned by the listing until the next function.
  T8Operand* Make(const T8Operand& operand);
  T8Operand* Register(int32_t reg) { return Make(T8Operand::Of(T8Operand::kRegister, reg)); }
  // The operand as an instruction writes it.
  std::string Text(const T8Operand& operand) const;

 private:
  Names names_;
  std::vector<std::string> lines_;
  std::deque<T8Operand> operands_;
  int32_t pushed_ = 0;
  bool wholeLoop_ = false;
  uint32_t frameSize_ = 0;
  std::vector<int32_t> saved_;
};

// The listing the rules of the run write to.
T8Code& T8CodeListing();
// The assembler name of a T8 register ("A", "X", "?b3", "?w1"); "R<n>" for a number it lacks.
std::string T8RegisterName(int32_t reg);
