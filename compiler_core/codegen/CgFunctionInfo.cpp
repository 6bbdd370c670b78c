// The function information: its answers, and the walk over the parameter copies.
#include "compiler_core/codegen/CgFunctionInfo.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

uint64_t SizeOf(const CgVariableLocation* location) {
  return location && location->Type() ? location->Type()->Size() : 0;
}

}  // namespace

uint64_t BeParameterCursor::ParameterSize() const { return SizeOf(parameter); }

uint64_t BeParameterCursor::PartnerSize() const { return SizeOf(partner); }

CgFunctionInfo::CgFunctionInfo(Fields fields) : f_(std::move(fields)) {}

CgFunctionInfo::~CgFunctionInfo() {
  delete f_.table;
  delete f_.layout;
  for (CgFunctionArgument* argument : f_.arguments) delete argument;
}

PaType* CgFunctionInfo::FunctionType() const {
  PaType* type = f_.symbol ? f_.symbol->Type() : nullptr;
  return type && type->AsFunction() ? type : nullptr;
}

BeFrameLayout* CgFunctionInfo::CreateFrameLayout(bool growsUpwards, int32_t base, bool rebase,
                                                 BeAutoStorageAllocator* allocator) {
  // The table's check of its frame allocator comes first.
  if (!allocator) allocator = f_.table->GetDefaultFrameAllocator();
  if (!f_.frameLayoutMaker) FatalGeneralError("CgFunctionInfo::CreateFrameLayout: no frame-layout maker");
  return f_.frameLayoutMaker(*this, growsUpwards, base, rebase, allocator);
}

bool CgFunctionInfo::NextParameterCopy(BeParameterCursor& cursor) const {
  if (!f_.parametersByTarget) return false;
  const uint32_t count = uint32_t(f_.arguments.size());
  for (uint32_t i = cursor.next; i < count && i < f_.table->ParameterCount(); ++i) {
    const CgVariableTab::Parameter& parameter = f_.table->ParameterAt(i);
    if (!parameter.partner) continue;
    cursor = {i + 1, parameter.location, parameter.partner};
    return true;
  }
  return false;
}

bool CgFunctionInfo::HasOption(const std::string& name) const {
  for (const std::string& option : f_.options)
    if (option == name) return true;
  return false;
}

uint32_t CgFunctionInfo::MaxVariableAlignment() const { return f_.table ? f_.table->MaxAlignment() : 1; }

CgCvmFactoryExtraInfo& CgFunctionInfo::ExtraInfo() const { return f_.table->ExtraInfo(); }
