// Entering a common block.
#include "compiler_core/output/cfi/ACfiCommonBuilder.h"

ACfiCommonBuilder::Impl::~Impl() = default;

bool ACfiCommonBuilder::Impl::Begin(CfiDirectiveReport&, const ACfiNamesBlock*, ACfiCommonBlock* newBlock,
                                    const std::vector<std::string>& frames,
                                    const std::vector<std::string>& resources) {
  active = true;
  block = newBlock;
  tracer = std::make_unique<ACfiLineTracer>(frames, resources);
  return true;
}
