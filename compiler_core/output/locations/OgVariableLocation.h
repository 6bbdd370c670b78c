// Where a variable lives at some point of the generated code, for the debug information: at
// a static label, at an offset in a routine's frame, in a set of registers, as a known
// constant, or nowhere. A value type: copying copies the implementation.
#pragma once

#include "compiler_core/output/cfi/DiResourceTuple.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <memory>

class OgAsmLabel;
class OgFrameKind;
class PaSymbol;

class OgVariableLocation {
public:
  enum LocationKind : int32_t { kStatic = 0, kFrame = 1, kRegister = 2, kConstant = 3, kNone = 4 };

  // The base implementation is the location "nowhere"; each other kind answers its own part.
  class Impl {
  public:
    class Static;
    class Frame;
    class Register;
    class Constant;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    virtual ~Impl() = default;
    virtual std::unique_ptr<Impl> Clone() const { return std::make_unique<Impl>(); }
    virtual int32_t Kind() const { return kNone; }
    virtual const Static* StaticPart() const { return nullptr; }
    virtual const Frame* FramePart() const { return nullptr; }
    virtual const Register* RegisterPart() const { return nullptr; }
    virtual const Constant* ConstantPart() const { return nullptr; }
  };

  OgVariableLocation();
  // A place in the frame of `routine`.
  OgVariableLocation(const PaSymbol* routine, const OgFrameKind* frame, int32_t offset);
  explicit OgVariableLocation(const SsValue& constant);
  explicit OgVariableLocation(OgAsmLabel* label);
  explicit OgVariableLocation(std::unique_ptr<Impl> impl);
  static OgVariableLocation FromRegisters(const DiResourceTuple& registers);

  OgVariableLocation(const OgVariableLocation& other);
  OgVariableLocation& operator=(const OgVariableLocation& other);
  OgVariableLocation(OgVariableLocation&&) noexcept = default;
  OgVariableLocation& operator=(OgVariableLocation&&) noexcept = default;
  ~OgVariableLocation();

  int32_t Kind() const { return impl_->Kind(); }
  // The parts of one kind; asking a location of another kind for them stops the compiler.
  OgAsmLabel* StaticSymbol() const;
  const PaSymbol* FrameRoutine() const;
  const OgFrameKind* Frame() const;
  int32_t FrameOffset() const;
  // Shares the tuple the location holds.
  DiResourceTuple Registers() const;
  SsValue ConstantValue() const;

  bool operator==(const OgVariableLocation& other) const;

private:
  std::unique_ptr<Impl> impl_;
};
