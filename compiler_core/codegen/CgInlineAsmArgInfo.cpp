// The operand information of an inline assembler statement, answered from its descriptor.
#include "compiler_core/codegen/CgInlineAsmArgInfo.h"

#include "compiler_core/codegen/InlineAsmStatement.h"

CgInlineAsmArgInfo::CgInlineAsmArgInfo(const InlineAsmOperandDescriptor& descriptor) : descriptor_(descriptor) {}

CgInlineAsmArgInfo::~CgInlineAsmArgInfo() = default;

int32_t CgInlineAsmArgInfo::OperandIndex() const { return descriptor_.Index(); }
bool CgInlineAsmArgInfo::IsInput() const { return descriptor_.IsInput(); }
bool CgInlineAsmArgInfo::IsOutput() const { return descriptor_.IsOutput(); }
bool CgInlineAsmArgInfo::IsEarlyClobber() const { return descriptor_.IsEarlyClobber(); }
bool CgInlineAsmArgInfo::IsClobber() const { return descriptor_.IsClobber(); }
const std::string& CgInlineAsmArgInfo::Constraint() const { return descriptor_.Constraint(); }
const std::string& CgInlineAsmArgInfo::Name() const { return descriptor_.Name(); }
const DiSourceRange& CgInlineAsmArgInfo::SourceRange() const { return descriptor_.SourceRange(); }
