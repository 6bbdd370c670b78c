// The STM8 settings of the function being generated: what its type says (far, huge,
// interrupt, monitor, task, __ramfunc), how it is entered, its optimisation goal and level,
// the frame it reserves and the registers its prologue saved, and the model of what the
// generated code has on the stack at the point of emission. Code generation installs the
// record of the function it generates; instruction selection and code emission read it.
#pragma once

#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class CgCvm;
class PaType;

// What the settings take from the function's type and tree.
struct TaFunctionTraits {
  bool far = false;  // __far_func or __huge_func
  bool huge = false;
  bool interrupt = false;
  bool monitor = false;
  bool task = false;
  bool ramfunc = false;
  // The tree's entry kind (1 to 3); kind 2 doubles the return-address area.
  int32_t entryKind = 1;
  int32_t level = 3;
  int32_t goal = 1;  // 0 size, 1 balanced, 2 speed

  // The flags of a function type; the rest keeps its defaults.
  static TaFunctionTraits OfType(PaType& functionType);
};

class TaTargetSettings {
public:
  // Element kinds of the stack model.
  enum StackKind : uint16_t { kBytes = 1, kFrameBase = 2, kArgumentBlock = 3 };

  TaTargetSettings(const CgCvm* tree, PaType* functionType, const TaFunctionTraits& traits);
  TaTargetSettings(const TaTargetSettings&) = delete;
  TaTargetSettings& operator=(const TaTargetSettings&) = delete;
  // The stack model must be back at the frame base.
  ~TaTargetSettings() noexcept(false);

  static void Install(TaTargetSettings* settings);
  static void Uninstall() { Install(nullptr); }
  // Null outside function generation.
  static TaTargetSettings* Instance();

  const CgCvm* Tree() const { return tree_; }
  PaType* FunctionType() const { return functionType_; }
  const TaFunctionTraits& Traits() const { return traits_; }
  bool IsFar() const { return traits_.far; }
  bool IsInterrupt() const { return traits_.interrupt; }
  bool IsMonitor() const { return traits_.monitor; }
  bool IsTask() const { return traits_.task; }
  bool IsRamfunc() const { return traits_.ramfunc; }
  bool HasDoubleReturnArea() const { return traits_.entryKind == 2; }
  int32_t EntryKind() const { return traits_.entryKind; }
  int32_t Goal() const { return traits_.goal; }
  int32_t Level() const { return traits_.level; }
  // Speed goal or __ramfunc: inline sequences before library calls, costs in cycles.
  bool IsCompiledForSpeed() const { return traits_.goal == 2 || traits_.ramfunc; }

  SmallBitSet& Registers() { return registers_; }
  // The registers the prologue saved, and the frame offset reached after them.
  std::vector<uint32_t>& SavedRegisters() { return savedRegisters_; }
  int32_t SavedFrameOffset() const { return savedFrameOffset_; }
  void SetSavedFrameOffset(int32_t offset) { savedFrameOffset_ = offset; }
  uint32_t FrameSize() const { return frameSize_; }
  void SetFrameSize(uint32_t bytes) { frameSize_ = bytes; }
  uint32_t SavedBytes() const { return savedBytes_; }
  void AddSavedBytes(uint32_t bytes) { savedBytes_ += bytes; }

  BeStack& Stack() { return stack_; }
  // The depths the stack model reaches, which the function's graph reports.
  const BeStackUsage& StackUsage() const { return stackUsage_; }
  // The bytes from the top of the stack model down to the frame base, plus 1: how far above
  // SP the frame starts.
  uint32_t FrameMarkOffset() const { return stack_.SizeToElement(kFrameBase) + 1; }

private:
  const CgCvm* tree_;
  PaType* functionType_;
  TaFunctionTraits traits_;
  SmallBitSet registers_;
  std::vector<uint32_t> savedRegisters_;
  int32_t savedFrameOffset_ = 0;
  uint32_t frameSize_ = 0;
  uint32_t savedBytes_ = 0;
  BeStackKey stackKey_{0};
  BeStackUsage stackUsage_{stackKey_};
  BeStack stack_{&stackKey_, &stackUsage_};
};
