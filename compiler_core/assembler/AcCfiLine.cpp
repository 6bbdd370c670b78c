// Call-frame directive lines in the encoding and the object-code pass.
#include "compiler_core/assembler/AcCfiLine.h"

#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCfiBuilders.h"
#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/assembler/AeExpression.h"

void AcCfiLine::Encode() {
  // The layout is final here; an encoding run again must not record the offset twice.
  if (!action_.run || reached_) return;
  reached_ = true;
  AcCfiBuilders::Current().SetRange(Range());
  action_.run(action_.block, static_cast<uint32_t>(Address()), this);
}

void AcCfiLine::Process(AcProcessAssembler& pass, AcModuleWriter&, AcOutputFilter&) {
  AcSegmentOutput* output = pass.OutputOf(AddressExpression().Segment());
  if (!output) return;
  for (const auto& [offset, information] : handed_) output->AddCallFrameInfo(offset, information);
}
