// The constant generators, the search for the cheapest and the tables built on first use.
#include "compiler_core/stm8/emit/TaConstantGenerators.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/emit/TaConstantOperations.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/EbkByteCountingCodeTransceiver.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <cstdlib>
#include <vector>

namespace {

struct Request {
  TaOp dst;
  uint64_t value;
  uint32_t width;
  bool scratchA;
  bool scratchX;

  uint16_t Low16() const { return uint16_t(value); }
  uint16_t High16() const { return uint16_t(value >> 16); }
  // A load of part of the destination with the request's freedom.
  void LoadPart(const TaOp& part, uint32_t bits, uint64_t partValue) const {
    TaInstrFactory::P_LDC(part, TaOp::MakeImm(bits, int64_t(partValue)), scratchA, scratchX);
  }
};

const TaOp& X() {
  static const TaOp x = TaOp::MakeRealRegister(TaReg::kX);
  return x;
}

// X may be destroyed; A as the request allows.
void LoadX(const Request& request, uint16_t value) {
  TaInstrFactory::P_LDC(X(), TaOp::MakeImm(16, value), request.scratchA, false);
}

class Generator {
public:
  virtual ~Generator() = default;
  // Emits the code and answers true, or answers false without emitting.
  virtual bool TryGenerate(const Request& request) const = 0;
};

class GeneratorLoad final : public Generator {
public:
  bool TryGenerate(const Request& r) const override {
    const TaOp value = TaOp::MakeImm(r.width, int64_t(r.value));
    if (r.width == 8 && r.dst.IsReg())
      TaInstrFactory::LD(r.dst, value);
    else if (r.width == 16 && r.dst.IsReg())
      TaInstrFactory::LDW(r.dst, value);
    else if (r.width == 8 && r.dst.IsVReg())
      TaInstrFactory::MOV(r.dst, value);
    else
      return false;
    return true;
  }
};

class GeneratorClear final : public Generator {
public:
  bool TryGenerate(const Request& r) const override {
    if (r.value != 0) return false;
    if (r.width == 8) {
      TaInstrFactory::CLR(r.dst);
    } else if (r.width == 16 && r.dst.IsReg()) {
      TaInstrFactory::CLRW(r.dst);
    } else if (r.width == 16 && r.dst.IsVReg()) {
      TaInstrFactory::CLR(r.dst.Low());
      TaInstrFactory::CLR(r.dst.High());
    } else {
      return false;
    }
    return true;
  }
};

class GeneratorRegMove16 final : public Generator {
public:
  bool TryGenerate(const Request& r) const override {
    if (r.width != 16 || !r.dst.IsVReg() || !r.scratchX) return false;
    LoadX(r, r.Low16());
    TaInstrFactory::P_TFR(r.dst, X());
    return true;
  }
};

class GeneratorCLRWOneOperation16 final : public Generator {
public:
  bool TryGenerate(const Request& r) const override {
    if (r.width != 16 || !r.dst.IsReg() || r.value > 0xFFFF) return false;
    const TaOperation16* best = nullptr;
    for (const TaOperation16& operation : TaOperations16())
      if (operation.apply(0) == r.value && (!best || operation.cost < best->cost)) best = &operation;
    if (!best) return false;
    TaInstrFactory::CLRW(r.dst);
    best->Emit(r.dst);
    return true;
  }
};

// X gets one half, which goes to its half of the destination; two operations on X then give
// the other half.
class GeneratorHalfThenTwoOperations32 final : public Generator {
public:
  explicit GeneratorHalfThenTwoOperations32(bool lowFirst) : lowFirst_(lowFirst) {}

  bool TryGenerate(const Request& r) const override {
    // The halves of anything but a virtual long are no registers X can be moved to.
    if (r.width != 32 || !r.scratchX || !r.dst.IsVReg()) return false;
    const uint16_t first = lowFirst_ ? r.Low16() : r.High16(), second = lowFirst_ ? r.High16() : r.Low16();
    const TaOperation16 *op1 = nullptr, *op2 = nullptr;
    for (const TaOperation16& a : TaOperations16())
      for (const TaOperation16& b : TaOperations16())
        if (b.apply(a.apply(first)) == second && (!op1 || a.cost + b.cost < op1->cost + op2->cost)) op1 = &a, op2 = &b;
    if (!op1) return false;
    LoadX(r, first);
    TaInstrFactory::P_TFR(lowFirst_ ? r.dst.Low() : r.dst.High(), X());
    op1->Emit(X());
    op2->Emit(X());
    TaInstrFactory::P_TFR(lowFirst_ ? r.dst.High() : r.dst.Low(), X());
    return true;
  }

private:
  bool lowFirst_;
};

class GeneratorHalves final : public Generator {
public:
  bool TryGenerate(const Request& r) const override {
    if (r.width == 32) {
      if (!r.dst.IsVReg()) FatalGeneralError("`anonymous-namespace'::GeneratorHalves::TryGenerate: unexpected dest kind");
      r.LoadPart(r.dst.Low(), 16, r.Low16());
      r.LoadPart(r.dst.High(), 16, r.High16());
      return true;
    }
    if (r.width != 16 || !r.dst.IsVReg()) return false;
    r.LoadPart(r.dst.Low(), 8, r.value & 0xFF);
    r.LoadPart(r.dst.High(), 8, (r.value >> 8) & 0xFF);
    return true;
  }
};

struct Tables {
  std::vector<const Generator*> byWidth[4];
};

const Tables& GeneratorTables() {
  static const Tables* tables = [] {
    const bool super = std::getenv("KVCSTM8_NO_CONSTANT_SUPER_OPTIMIZER") == nullptr;
    auto* built = new Tables;
    static const GeneratorLoad load;
    static const GeneratorClear clear;
    static const GeneratorRegMove16 regMove;
    static const GeneratorCLRWOneOperation16 clrwOne;
    static const GeneratorHalfThenTwoOperations32 lowFirst(true), highFirst(false);
    static const GeneratorHalves halves;
    built->byWidth[0] = {&load, &clear};
    built->byWidth[1] = {&load, &clear, &regMove};
    if (super) built->byWidth[1].push_back(&clrwOne);
    built->byWidth[1].push_back(&halves);
    if (super) built->byWidth[3] = {&lowFirst, &highFirst};
    built->byWidth[3].push_back(&halves);
    return built;
  }();
  return *tables;
}

const std::vector<const Generator*>& GeneratorsOfWidth(uint32_t width) {
  switch (width) {
    case 8: return GeneratorTables().byWidth[0];
    case 16: return GeneratorTables().byWidth[1];
    case 24: return GeneratorTables().byWidth[2];
    case 32: return GeneratorTables().byWidth[3];
    default: FatalGeneralError("Unexpected size.");
  }
}

// The cheapest in bytes; ties go to the earlier generator.
const Generator& FindBestGenerator(const Request& request) {
  const Generator* best = nullptr;
  uint32_t bestCost = 0;
  for (const Generator* generator : GeneratorsOfWidth(request.width)) {
    EbkByteCountingCodeTransceiver counting;
    bool applies = false;
    {
      const TaTransceiver::Scope scope(&counting);
      applies = generator->TryGenerate(request);
    }
    if (applies && (!best || counting.ByteCount() < bestCost)) best = generator, bestCost = counting.ByteCount();
  }
  if (!best) FatalGeneralError("No suitable constant generator found.");
  return *best;
}

void DoGenerate(const Request& request) {
  if (!FindBestGenerator(request).TryGenerate(request))
    FatalGeneralError("`anonymous-namespace'::DoGenerate: Failed to generate constant.");
}

}  // namespace

void TaGenerateConstant(const TaOp& dst, uint32_t low, uint32_t high, uint32_t width, bool scratchA, bool scratchX) {
  DoGenerate({dst, uint64_t(high) << 32 | low, width, scratchA, scratchX});
}
