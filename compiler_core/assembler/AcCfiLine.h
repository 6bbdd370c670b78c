// The list item of a call-frame directive line: it takes no room; when the encoding places it,
// the data block actions its directive left run with its code offset, and the call frame
// information a block hands over at it goes to the output part of its segment.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/output/cfi/ACfiOutput.h"

#include <string>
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

  // Call frame information from the offset of this line's segment part on; with labels, it holds
  // where the code reaches one of them.
  struct Handed {
    uint32_t offset;
    OgCallFrameInfo information;
    bool conditional = false;
    std::vector<std::string> labels;
  };
  void Hand(Handed handed) { handed_.push_back(std::move(handed)); }
  const std::vector<Handed>& HandedOver() const { return handed_; }

private:
  Action action_;
  bool reached_ = false;
  std::vector<Handed> handed_;
};
