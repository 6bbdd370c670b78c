// Facades over the kernel's type handles: one small object per type, copied by
// value. Code that holds a type asks for the view it needs (AsIntegerType, ...)
// and tests it with IsValid; the kernel answers a handle of that kind or 0.
// Type handles belong to the kernel and are never freed by the driver.
#pragma once

#include "driver/framework/DkCountedHandle.h"

#include <cstdint>
#include <string>

class KernelContext;
class KernelValue;
class DkCType;
class DkDataType;
class DkScalarType;
class DkIntegerType;
class DkEnumType;
class DkFloatType;
class DkTargetType;
class DkPointerType;
class DkAggregateType;
class DkArrayType;
class DkStructureType;
class DkStructType;
class DkUnionType;
class DkFunctionType;
class DkVoidType;
class DkHostType;
class DkHostStringType;
class DkHostFunctionType;
class DkHostPointerType;
class DkHostFileType;
class DkTypeInfo;

class DkType {
public:
  explicit DkType(int32_t cTypeHandle = 0, int32_t hostTypeHandle = 0) : cType_(cTypeHandle), hostType_(hostTypeHandle) {}

  virtual DkCType AsCType() const;
  virtual DkDataType AsDataType() const;
  virtual DkScalarType AsScalarType() const;
  virtual DkIntegerType AsIntegerType() const;
  virtual DkEnumType AsEnumType() const;
  virtual DkFloatType AsFloatType() const;
  virtual DkTargetType AsTargetType() const;
  virtual DkPointerType AsPointerType() const;
  virtual DkAggregateType AsAggregateType() const;
  virtual DkArrayType AsArrayType() const;
  virtual DkStructureType AsStructureType() const;
  virtual DkStructType AsStructType() const;
  virtual DkUnionType AsUnionType() const;
  virtual DkFunctionType AsFunctionType() const;
  virtual DkVoidType AsVoidType() const;
  virtual DkHostType AsHostType() const;
  virtual DkHostStringType AsHostStringType() const;
  virtual DkHostFunctionType AsHostFunctionType() const;
  virtual DkHostPointerType AsHostPointerType() const;
  virtual DkHostFileType AsHostFileType() const;
  // The kernel's text of the type; empty when the facade holds no handle.
  virtual std::string ToText(bool flag) const;
  // DkType: either handle; the C side: the C handle; the host side: the host handle.
  virtual bool IsValid() const;
  virtual DkTypeInfo GetTypeInfo() const;

  int32_t GetCHandle() const { return cType_; }
  int32_t GetHostHandle() const { return hostType_; }

protected:
  int32_t cType_;
  int32_t hostType_;
};

class DkCType : public DkType {
public:
  explicit DkCType(int32_t handle = 0) : DkType(handle, 0) {}
  // The type the kernel finds for a type name; handle 0 for none.
  DkCType(const std::string& typeName, const KernelContext& context);
  explicit DkCType(const std::string& typeName);
  bool IsValid() const override { return cType_ != 0; }
  virtual DkPointerType GetPointerType() const;
};

class DkDataType : public DkCType {
public:
  using DkCType::DkCType;
  virtual int32_t GetSize() const;
};

class DkScalarType : public DkDataType {
public:
  using DkDataType::DkDataType;
  virtual int32_t GetBitSize() const;
  // The kernel's encoding 0 to 22; 23 for any other answer.
  virtual int32_t GetEncoding() const;
};

class DkIntegerType : public DkScalarType {
public:
  using DkScalarType::DkScalarType;
};

class DkEnumType : public DkIntegerType {
public:
  using DkIntegerType::DkIntegerType;
};

class DkFloatType : public DkScalarType {
public:
  using DkScalarType::DkScalarType;
};

class DkTargetType : public DkScalarType {
public:
  using DkScalarType::DkScalarType;
};

class DkPointerType : public DkScalarType {
public:
  using DkScalarType::DkScalarType;
  virtual DkCType GetPointee() const;
  virtual DkIntegerType GetIntegerType() const;
};

class DkAggregateType : public DkDataType {
public:
  using DkDataType::DkDataType;
};

class DkArrayType : public DkAggregateType {
public:
  using DkAggregateType::DkAggregateType;
  virtual DkCType GetElementType() const;
  virtual int32_t GetLength() const;
};

class DkStructureType : public DkAggregateType {
public:
  using DkAggregateType::DkAggregateType;
  virtual std::string GetTagName() const;
  virtual int32_t GetMemberCount() const;
  virtual DkCType GetMemberType(int32_t index) const;
  virtual std::string GetMemberName(int32_t index) const;
  virtual int32_t GetMemberOffset(int32_t index) const;
};

class DkStructType : public DkStructureType {
public:
  using DkStructureType::DkStructureType;
};

class DkUnionType : public DkStructureType {
public:
  using DkStructureType::DkStructureType;
};

class DkFunctionType : public DkCType {
public:
  using DkCType::DkCType;
  virtual DkCType GetReturnType() const;
  virtual int32_t GetParameterCount() const;
  virtual DkCType GetParameterType(int32_t index) const;
};

class DkVoidType : public DkDataType {
public:
  using DkDataType::DkDataType;
};

class DkHostType : public DkType {
public:
  explicit DkHostType(int32_t handle = 0) : DkType(0, handle) {}
  bool IsValid() const override { return hostType_ != 0; }
};

class DkHostStringType : public DkHostType {
public:
  using DkHostType::DkHostType;
};

class DkHostFunctionType : public DkHostType {
public:
  using DkHostType::DkHostType;
};

class DkHostPointerType : public DkHostType {
public:
  using DkHostType::DkHostType;
};

class DkHostFileType : public DkHostType {
public:
  using DkHostType::DkHostType;
};

void DkReleaseTypeInfo(int32_t handle);

// A kernel type-info handle shared by reference count; the last holder hands it back.
class DkTypeInfo : public DkCountedHandle<&DkReleaseTypeInfo> {
public:
  using DkCountedHandle::DkCountedHandle;
  class DkTypeInfoItem GetItem(const KernelValue& value) const;
};

// An item of a type info; every copy owns its own kernel handle.
class DkTypeInfoItem {
public:
  DkTypeInfoItem() = default;
  explicit DkTypeInfoItem(int32_t handle) : handle_(handle) {}
  DkTypeInfoItem(const DkTypeInfoItem& other);
  DkTypeInfoItem& operator=(const DkTypeInfoItem& other);
  ~DkTypeInfoItem();

  int32_t GetHandle() const { return handle_; }
  bool IsValid() const;
  int32_t GetNumber() const;
  int32_t GetValue(KernelValue& value) const;

private:
  int32_t handle_ = 0;
};
