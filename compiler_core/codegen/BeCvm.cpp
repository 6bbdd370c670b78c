// The defaults of the node view: each reports the illegal call with its own full name.
#include "compiler_core/codegen/BeCvm.h"

#include "compiler_core/codegen/base/BeMessages.h"

#include <cstdio>

// Turns a question that a node's class does not answer into an internal error that names the
// accessor and the node's kind. Each default below passes its own qualified name to this one
// reporter, which reads the kind through the virtual Kind() and hands the finished text to
// BeInternalError. Control never comes back to the asker, so a node class must override an
// accessor before target code may ask it of that class's nodes.
void BeCvm::ReportIllegalCall(const char* accessor) const {
  char text[200];
  // The size limit makes snprintf cut an overlong accessor name and still end the text with a
  // null, so the buffer cannot overflow.
  std::snprintf(text, sizeof text, "Illegal call to '%s' on CVM %d", accessor, Kind());
  // This call must not return: the function is declared noreturn, and the defaults that have a
  // result rely on that.
  BeInternalError("BeCvm", text);
}

// No return statement is needed here or in the defaults below, because ReportIllegalCall is
// noreturn. Without that attribute, flowing off the end of a function with a result would be
// undefined behaviour.
const InlineAsmStatement* BeCvm::AsmInfo() const { ReportIllegalCall("BeCvm::AsmInfo"); }
const char* BeCvm::AsmString() const { ReportIllegalCall("BeCvm::AsmString"); }
CgInlineAsmInfo* BeCvm::GetInlineAsmInfo() const { ReportIllegalCall("BeCvm::GetInlineAsmInfo"); }
CgInlineAsmArgInfo* BeCvm::GetInlineAsmArgInfo() const { ReportIllegalCall("BeCvm::GetInlineAsmArgInfo"); }
uint32_t BeCvm::Constant(unsigned) const { ReportIllegalCall("BeCvm::Constant"); }
const SsValue& BeCvm::GetSsConstant() const { ReportIllegalCall("BeCvm::GetSsConstant"); }
EbkLabel* BeCvm::Label() const { ReportIllegalCall("BeCvm::Label"); }
bool BeCvm::IsModeChangingJump() const { ReportIllegalCall("BeCvm::IsModeChangingJump"); }
BeLocation* BeCvm::Location() const { ReportIllegalCall("BeCvm::Location"); }
uint16_t BeCvm::FromType() const { ReportIllegalCall("BeCvm::FromType"); }

void BeCvm::PrimaryAttributes(BeCvmAttributes& attributes, bool) const {
  // The caller's structure is reset before the report, so it holds the member defaults: isVolatile
  // 1 and both types null.
  attributes = BeCvmAttributes();
  ReportIllegalCall("BeCvm::PrimaryAttributes");
}

void BeCvm::SecondaryAttributes(BeCvmAttributes& attributes, bool) const {
  attributes = BeCvmAttributes();
  ReportIllegalCall("BeCvm::SecondaryAttributes");
}

// StorageSize() calls Size() unless overridden, so a node class with neither is reported here as
// 'BeCvm::Size', even when the storage size was asked for.
uint64_t BeCvm::Size() const { ReportIllegalCall("BeCvm::Size"); }
// StorageAlignment() falls back to this one in the same way.
uint32_t BeCvm::Alignment() const { ReportIllegalCall("BeCvm::Alignment"); }
uint32_t BeCvm::BitOffset() const { ReportIllegalCall("BeCvm::BitOffset"); }
uint32_t BeCvm::BitWidth() const { ReportIllegalCall("BeCvm::BitWidth"); }
bool BeCvm::IsFieldAccess() const { ReportIllegalCall("BeCvm::IsFieldAccess"); }
int32_t BeCvm::Update() const { ReportIllegalCall("BeCvm::Update"); }
CgFunctionArgument* BeCvm::FunctionArgument() const { ReportIllegalCall("BeCvm::FunctionArgument"); }
PaType* BeCvm::FunctionType() const { ReportIllegalCall("BeCvm::FunctionType"); }
EbkSyncInfo* BeCvm::CallPoint() const { ReportIllegalCall("BeCvm::CallPoint"); }
EbkSyncInfo* BeCvm::ReturnPoint() const { ReportIllegalCall("BeCvm::ReturnPoint"); }
EbkLabel* BeCvm::ExceptionLabel() const { ReportIllegalCall("BeCvm::ExceptionLabel"); }
int32_t BeCvm::IntrinsicNumber() const { ReportIllegalCall("BeCvm::IntrinsicNumber"); }
CgFunctionInfo* BeCvm::FunctionInfo() const { ReportIllegalCall("BeCvm::FunctionInfo"); }
BeSwitchTable* BeCvm::SwitchTable() const { ReportIllegalCall("BeCvm::SwitchTable"); }
BeExceptionSwitchTable* BeCvm::ExceptionSwitchTable() const { ReportIllegalCall("BeCvm::ExceptionSwitchTable"); }
bool BeCvm::IsCatch() const { ReportIllegalCall("BeCvm::IsCatch"); }
EbkLabel* BeCvm::ExceptionElseLabel() const { ReportIllegalCall("BeCvm::ExceptionElseLabel"); }
int32_t BeCvm::ExceptionLeaveKind() const { ReportIllegalCall("BeCvm::ExceptionLeaveKind"); }
uint16_t BeCvm::ReturnType() const { ReportIllegalCall("BeCvm::ReturnType"); }
BeArgLayoutConcrete* BeCvm::Layout() const { ReportIllegalCall("BeCvm::Layout"); }
const BeCallInfo* BeCvm::GetPaCallInfo() const { ReportIllegalCall("BeCvm::GetPaCallInfo"); }
int32_t BeCvm::VptrOffset() const { ReportIllegalCall("BeCvm::VptrOffset"); }
int32_t BeCvm::VfunIndex() const { ReportIllegalCall("BeCvm::VfunIndex"); }
uint16_t BeCvm::VptrType() const { ReportIllegalCall("BeCvm::VptrType"); }
int32_t BeCvm::QMarkNumber() const { ReportIllegalCall("BeCvm::QMarkNumber"); }
uint32_t BeCvm::CseMask() const { ReportIllegalCall("BeCvm::CseMask"); }
bool BeCvm::IsThunkCallToNext() const { ReportIllegalCall("BeCvm::IsThunkCallToNext"); }
BeCvm* BeCvm::ReachingExpression() const { ReportIllegalCall("BeCvm::ReachingExpression"); }
