// The rules of a function's entry row, over the description the STM8 conventions share.
#include "compiler_core/stm8/function/TaBacktraceConvention.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/function/TBeCallingConvention.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"

const BtConventionDescription& TaBacktraceDescription() {
  static const BtConventionDescription* description = [] {
    const TaCallFrameNames& names = TaCallFrameNames::Instance();
    auto* made = new BtConventionDescription;
    made->names = names.Names();
    made->targetResources = &TaCfiResourceNames();
    made->codeAlign = 1;
    made->stackFactor = 1;
    made->returnAddress = static_cast<int32_t>(names.Named("PC").Index());
    // The return address is an address in code memory.
    made->returnAddressType = 1;
    return made;
  }();
  return *description;
}

namespace {

// An interrupt frame holds, from the return address down, YL YH XL XH A CC.
constexpr uint32_t kInterruptFrame[] = {TaReg::kYL, TaReg::kYH, TaReg::kXL, TaReg::kXH, TaReg::kA, TaReg::kCC};

void KeepOrLose(BtCallingConvention& convention, uint32_t reg, bool lost) {
  const OgCfiResourceRef resource = TaCallFrameNames::Instance().ResourceOf(reg);
  if (lost)
    convention.Undefined(resource);
  else
    convention.Value(resource, TaCallFrameNames::Cells().ResourceCell(resource));
}

void ReturnAddress(BtCallingConvention& convention, bool far) {
  const TaCallFrameNames& names = TaCallFrameNames::Instance();
  BtCellPool& cells = TaCallFrameNames::Cells();
  const OgCfiFrameRef frame = names.StackFrame();
  const OgCfiResourceRef pcl = names.Named("PCL"), pch = names.Named("PCH"), pce = names.Named("PCE"),
                         pc = names.Named("PC");
  if (far) {
    for (OgCfiResourceRef part : {pcl, pch, pce}) convention.Undefined(part);
    convention.Value(pc, cells.FrameCell(frame, -2, 24));
    return;
  }
  convention.Value(pcl, cells.FrameCell(frame, 0, 8));
  convention.Value(pch, cells.FrameCell(frame, -1, 8));
  convention.Value(pce, cells.ResourceCell(pce));
  convention.Concat(pc);
}

}  // namespace

std::unique_ptr<BtCallingConvention> TaMakeBacktraceConvention(const TaTargetSettings* settings) {
  const TaCallFrameNames& names = TaCallFrameNames::Instance();
  auto convention = std::make_unique<BtCallingConvention>(TaBacktraceDescription());
  const bool far = settings ? settings->IsFar() || settings->IsInterrupt() : TaIsFarCodeModel();
  int32_t returnBytes = far ? 3 : 2;
  if (settings && settings->HasDoubleReturnArea()) returnBytes *= 2;
  if (settings && settings->IsInterrupt()) returnBytes += 6;
  convention->CfaOffset(names.StackFrame(), names.ResourceOf(TaReg::kSP), returnBytes);
  ReturnAddress(*convention, far);

  const SmallBitSet clobbered =
      settings ? TBeCallingConvention::ScratchSet(settings->IsInterrupt(), settings->IsTask()) : SmallBitSet();
  if (settings && settings->IsInterrupt()) {
    int32_t offset = -3;
    for (uint32_t reg : kInterruptFrame)
      convention->Value(names.ResourceOf(reg), TaCallFrameNames::Cells().FrameCell(names.StackFrame(), offset--, 8));
  } else {
    for (uint32_t reg = TaReg::kA; reg <= TaReg::kYH; ++reg) KeepOrLose(*convention, reg, clobbered.Contains(reg));
    KeepOrLose(*convention, TaReg::kCC, !(settings && settings->IsMonitor()));
  }
  for (uint32_t reg = TaReg::kB0; reg <= TaReg::kB15; ++reg) KeepOrLose(*convention, reg, clobbered.Contains(reg));
  return convention;
}

std::unique_ptr<BtCallingConvention> TaMakeSubroutineConvention(const SmallBitSet* written) {
  auto convention = TaMakeBacktraceConvention(nullptr);
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kYH; ++reg) KeepOrLose(*convention, reg, !written || written->Contains(reg));
  for (uint32_t reg = TaReg::kB0; reg <= TaReg::kB15; ++reg)
    KeepOrLose(*convention, reg, !written || written->Contains(reg));
  return convention;
}
