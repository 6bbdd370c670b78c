// Call-frame directive lines in the encoding and the object-code pass.
#include "compiler_core/assembler/AcCfiLine.h"

#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCfiBuilders.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/SymbolRecord.h"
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
  AcCore& core = AcCore::Instance();
  for (const Handed& handed : handed_) {
    if (!handed.conditional) {
      output->AddCallFrameInfo(handed.offset, handed.information);
      continue;
    }
    // The labels were found defined when the block ended: they have the output's ids by now.
    std::vector<int32_t> ids;
    for (const std::string& name : handed.labels) {
      SymbolRecord* record = nullptr;
      if (core.SymbolTable()->Lookup(name, record) && record && record->outputId >= 0) ids.push_back(record->outputId);
    }
    core.Output().AddConditionalCallFrameInfo(*output, handed.offset, ids, handed.information);
  }
}
