// The five kinds of variable location and their comparison.
#include "compiler_core/output/locations/OgVariableLocation.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/locations/OgFrameKind.h"

using Impl = OgVariableLocation::Impl;

class Impl::Static final : public Impl {
public:
  explicit Static(OgAsmLabel* label) : label(label) {}
  std::unique_ptr<Impl> Clone() const override { return std::make_unique<Static>(label); }
  int32_t Kind() const override { return kStatic; }
  const Static* StaticPart() const override { return this; }

  OgAsmLabel* label;
};

class Impl::Frame final : public Impl {
public:
  Frame(const PaSymbol* routine, const OgFrameKind* frame, int32_t offset)
      : routine(routine), frame(frame), offset(offset) {}
  std::unique_ptr<Impl> Clone() const override { return std::make_unique<Frame>(routine, frame, offset); }
  int32_t Kind() const override { return kFrame; }
  const Frame* FramePart() const override { return this; }

  const PaSymbol* routine;
  const OgFrameKind* frame;
  int32_t offset;
};

class Impl::Register final : public Impl {
public:
  explicit Register(const DiResourceTuple& registers) : registers(registers) {}
  std::unique_ptr<Impl> Clone() const override { return std::make_unique<Register>(registers); }
  int32_t Kind() const override { return kRegister; }
  const Register* RegisterPart() const override { return this; }

  DiResourceTuple registers;
};

class Impl::Constant final : public Impl {
public:
  explicit Constant(const SsValue& value) : value(value) {}
  std::unique_ptr<Impl> Clone() const override { return std::make_unique<Constant>(value); }
  int32_t Kind() const override { return kConstant; }
  const Constant* ConstantPart() const override { return this; }

  SsValue value;
};

namespace {

template <class Part>
const Part& Require(const Part* part, const char* what) {
  if (!part) FatalGeneralError(what);
  return *part;
}

bool SameFrame(const OgFrameKind* a, const OgFrameKind* b) {
  if (!a || !b) return a == b;
  return a->Number() == b->Number();
}

bool SameConstant(const SsValue& a, const SsValue& b) {
  return a.Type() == b.Type() && a.IsRepresentationEqual(b);
}

}  // namespace

OgVariableLocation::OgVariableLocation() : impl_(std::make_unique<Impl>()) {}

OgVariableLocation::OgVariableLocation(const PaSymbol* routine, const OgFrameKind* frame, int32_t offset)
    : impl_(std::make_unique<Impl::Frame>(routine, frame, offset)) {}

OgVariableLocation::OgVariableLocation(const SsValue& constant) : impl_(std::make_unique<Impl::Constant>(constant)) {}

OgVariableLocation::OgVariableLocation(OgAsmLabel* label) : impl_(std::make_unique<Impl::Static>(label)) {}

OgVariableLocation::OgVariableLocation(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  if (!impl_) impl_ = std::make_unique<Impl>();
}

OgVariableLocation OgVariableLocation::FromRegisters(const DiResourceTuple& registers) {
  return OgVariableLocation(std::make_unique<Impl::Register>(registers));
}

OgVariableLocation::OgVariableLocation(const OgVariableLocation& other) : impl_(other.impl_->Clone()) {}

OgVariableLocation& OgVariableLocation::operator=(const OgVariableLocation& other) {
  if (this != &other) impl_ = other.impl_->Clone();
  return *this;
}

OgVariableLocation::~OgVariableLocation() = default;

OgAsmLabel* OgVariableLocation::StaticSymbol() const {
  return Require(impl_->StaticPart(), "OgVariableLocation: not a static location").label;
}

const PaSymbol* OgVariableLocation::FrameRoutine() const {
  return Require(impl_->FramePart(), "OgVariableLocation: not a frame location").routine;
}

const OgFrameKind* OgVariableLocation::Frame() const {
  return Require(impl_->FramePart(), "OgVariableLocation: not a frame location").frame;
}

int32_t OgVariableLocation::FrameOffset() const {
  return Require(impl_->FramePart(), "OgVariableLocation: not a frame location").offset;
}

DiResourceTuple OgVariableLocation::Registers() const {
  return Require(impl_->RegisterPart(), "OgVariableLocation: not a register location").registers;
}

SsValue OgVariableLocation::ConstantValue() const {
  return Require(impl_->ConstantPart(), "OgVariableLocation: not a constant location").value;
}

bool OgVariableLocation::operator==(const OgVariableLocation& other) const {
  if (Kind() != other.Kind()) return false;
  switch (Kind()) {
  case kStatic: return StaticSymbol() == other.StaticSymbol();
  case kFrame:
    return FrameRoutine() == other.FrameRoutine() && SameFrame(Frame(), other.Frame()) &&
           FrameOffset() == other.FrameOffset();
  case kRegister: return Registers() == other.Registers();
  case kConstant: return SameConstant(ConstantValue(), other.ConstantValue());
  case kNone: return true;
  default: FatalGeneralError("Illegal OgVariableLocation kind");
  }
}
