// The type facades over the kernel's type entries.
#include "driver/framework/DkTypes.h"

#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkKernelText.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/KernelValue.h"

namespace {

template <typename T>
T CastC(int32_t handle, int32_t kind) {
  return T(KernelCall<DK_KERNEL_CastType>(handle, kind));
}

template <typename T>
T CastHost(int32_t handle, int32_t kind) {
  return T(KernelCall<DK_KERNEL_CastHostType>(handle, kind));
}

}  // namespace

DkCType DkType::AsCType() const { return DkCType(cType_); }
DkDataType DkType::AsDataType() const { return CastC<DkDataType>(cType_, 1); }
DkScalarType DkType::AsScalarType() const { return CastC<DkScalarType>(cType_, 2); }
DkIntegerType DkType::AsIntegerType() const { return CastC<DkIntegerType>(cType_, 3); }
DkEnumType DkType::AsEnumType() const { return CastC<DkEnumType>(cType_, 4); }
DkFloatType DkType::AsFloatType() const { return CastC<DkFloatType>(cType_, 5); }
DkTargetType DkType::AsTargetType() const { return CastC<DkTargetType>(cType_, 6); }
DkPointerType DkType::AsPointerType() const { return CastC<DkPointerType>(cType_, 7); }
DkAggregateType DkType::AsAggregateType() const { return CastC<DkAggregateType>(cType_, 8); }
DkArrayType DkType::AsArrayType() const { return CastC<DkArrayType>(cType_, 9); }
DkStructureType DkType::AsStructureType() const { return CastC<DkStructureType>(cType_, 10); }
DkStructType DkType::AsStructType() const { return CastC<DkStructType>(cType_, 11); }
DkUnionType DkType::AsUnionType() const { return CastC<DkUnionType>(cType_, 12); }
DkFunctionType DkType::AsFunctionType() const { return CastC<DkFunctionType>(cType_, 13); }
DkVoidType DkType::AsVoidType() const { return CastC<DkVoidType>(cType_, 14); }
DkHostType DkType::AsHostType() const { return DkHostType(hostType_); }
DkHostStringType DkType::AsHostStringType() const { return CastHost<DkHostStringType>(hostType_, 15); }
DkHostFunctionType DkType::AsHostFunctionType() const { return CastHost<DkHostFunctionType>(hostType_, 16); }
DkHostPointerType DkType::AsHostPointerType() const { return CastHost<DkHostPointerType>(hostType_, 17); }
DkHostFileType DkType::AsHostFileType() const { return CastHost<DkHostFileType>(hostType_, 18); }

std::string DkType::ToText(bool flag) const {
  if (cType_) return TakeKernelText(KernelCall<DK_KERNEL_TypeToText>(cType_, static_cast<uint8_t>(flag)));
  if (hostType_) return TakeKernelText(KernelCall<DK_KERNEL_HostTypeToText>(hostType_, static_cast<uint8_t>(flag)));
  return {};
}

bool DkType::IsValid() const { return cType_ != 0 || hostType_ != 0; }

DkTypeInfo DkType::GetTypeInfo() const { return DkTypeInfo(cType_ ? KernelCall<DK_KERNEL_GetTypeInfo>(cType_) : 0); }

DkCType::DkCType(const std::string& typeName, const KernelContext& context)
    : DkCType(KernelCall<DK_KERNEL_ParseTypeName>(typeName.c_str(), context.GetHandle())) {}

DkCType::DkCType(const std::string& typeName) : DkCType(typeName, KernelContext::Create()) {}

DkPointerType DkCType::GetPointerType() const { return DkPointerType(KernelCall<DK_KERNEL_PointerToType>(cType_)); }

int32_t DkDataType::GetSize() const { return KernelCall<DK_KERNEL_DataTypeSize>(cType_); }
int32_t DkScalarType::GetBitSize() const { return KernelCall<DK_KERNEL_ScalarBitSize>(cType_); }

int32_t DkScalarType::GetEncoding() const {
  int32_t encoding = KernelCall<DK_KERNEL_ScalarKind>(cType_);
  return encoding >= 0 && encoding <= 22 ? encoding : 23;
}

DkCType DkPointerType::GetPointee() const { return DkCType(KernelCall<DK_KERNEL_PointeeType>(cType_)); }
DkIntegerType DkPointerType::GetIntegerType() const { return DkIntegerType(KernelCall<DK_KERNEL_PointerIntegerType>(cType_)); }
DkCType DkArrayType::GetElementType() const { return DkCType(KernelCall<DK_KERNEL_ArrayElementType>(cType_)); }
int32_t DkArrayType::GetLength() const { return KernelCall<DK_KERNEL_ArrayLength>(cType_); }
std::string DkStructureType::GetTagName() const { return TakeKernelText(KernelCall<DK_KERNEL_StructTagName>(cType_)); }
int32_t DkStructureType::GetMemberCount() const { return KernelCall<DK_KERNEL_StructMemberCount>(cType_); }
DkCType DkStructureType::GetMemberType(int32_t i) const { return DkCType(KernelCall<DK_KERNEL_StructMemberType>(cType_, i)); }
std::string DkStructureType::GetMemberName(int32_t i) const {
  return TakeKernelText(KernelCall<DK_KERNEL_StructMemberName>(cType_, i));
}
int32_t DkStructureType::GetMemberOffset(int32_t i) const { return KernelCall<DK_KERNEL_StructMemberOffset>(cType_, i); }
DkCType DkFunctionType::GetReturnType() const { return DkCType(KernelCall<DK_KERNEL_FunctionReturnType>(cType_)); }
int32_t DkFunctionType::GetParameterCount() const { return KernelCall<DK_KERNEL_FunctionParameterCount>(cType_); }
DkCType DkFunctionType::GetParameterType(int32_t i) const {
  return DkCType(KernelCall<DK_KERNEL_FunctionParameterType>(cType_, i));
}

void DkReleaseTypeInfo(int32_t handle) { KernelCall<DK_KERNEL_ReleaseTypeInfo>(handle); }

DkTypeInfoItem DkTypeInfo::GetItem(const KernelValue& value) const {
  return DkTypeInfoItem(KernelCall<DK_KERNEL_GetTypeInfoItem>(GetHandle(), value.GetHandle(), value.GetContextHandle()));
}

DkTypeInfoItem::DkTypeInfoItem(const DkTypeInfoItem& other) : handle_(KernelCall<DK_KERNEL_CloneTypeInfoItem>(other.handle_)) {}

DkTypeInfoItem& DkTypeInfoItem::operator=(const DkTypeInfoItem& other) {
  if (this == &other) return *this;
  KernelCall<DK_KERNEL_FreeTypeInfoItem>(handle_);
  handle_ = KernelCall<DK_KERNEL_CloneTypeInfoItem>(other.handle_);
  return *this;
}

DkTypeInfoItem::~DkTypeInfoItem() { KernelCall<DK_KERNEL_FreeTypeInfoItem>(handle_); }

bool DkTypeInfoItem::IsValid() const { return KernelCall<DK_KERNEL_IsTypeInfoItemEmpty>(handle_) == 0; }
int32_t DkTypeInfoItem::GetNumber() const { return KernelCall<DK_KERNEL_TypeInfoItemNumber>(handle_); }

int32_t DkTypeInfoItem::GetValue(KernelValue& value) const {
  value = KernelValue::Create();
  return KernelCall<DK_KERNEL_TypeInfoItemValue>(handle_, value.GetHandle());
}
