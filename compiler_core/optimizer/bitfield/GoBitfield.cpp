/*
 * Runs one GoBitfieldImpl over the function's blocks in list order, then answers with its capped
 * mark, which TakeCapped clears as it reads it.
 */
#include "compiler_core/optimizer/bitfield/GoBitfield.h"

#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"

GoBitfield::GoBitfield(GoFunction& function) : function_(function), impl_(std::make_unique<GoBitfieldImpl>(function)) {}

// Defined here because the unique_ptr needs the complete GoBitfieldImpl to delete it.
GoBitfield::~GoBitfield() = default;

bool GoBitfield::Run() {
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock()) impl_->ProcessBlock(*block);
  return impl_->TakeCapped();
}
