// The list item of a call-frame directive line: it takes no room; when the encoding places it,
// the data block actions its directive left run with its code offset, and the call frame
// information a block hands over at it goes to the output part of its segment.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/output/cfi/ACfiOutput.h"

#include <utility>
#include <vector>

class AcCfiLine final : public AdDirective {
public:
  struct Action {
    ACfiOutput::StatementAction run = nullptr;
    ACfiDataBlock* block = nullptr;
  };

  AcCfiLine(const DiSourceRange& range, Action action) : AdDirective(range), action_(action) {}
  bool HasCode() const override { return false; }
  void Encode() override;
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;

  // Call frame information starting at the offset of this line's segment part.
  void Hand(const OgCallFrameInfo& information, uint32_t offset) { handed_.push_back({offset, information}); }

private:
  Action action_;
  bool reached_ = false;
  std::vector<std::pair<uint32_t, OgCallFrameInfo>> handed_;
};
