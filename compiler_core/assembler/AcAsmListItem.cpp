// The base behaviour of the assembler list items.
#include "compiler_core/assembler/AcAsmListItem.h"

#include "compiler_core/assembler/AcAssembler.h"

AcAsmListItem::~AcAsmListItem() = default;

bool AcAsmListItem::ShouldProcess(AcProcessAssembler& pass) { return pass.HasModule() && !Skip(); }
