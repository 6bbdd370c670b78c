// Kernel values and compiled expressions held by reference count. A value keeps
// the context it belongs to; the last holder hands the value back to the kernel.
// Counts are plain integers: a value and its copies stay on one thread.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkTypes.h"
#include "driver/framework/KernelContext.h"

#include <cstdint>
#include <optional>
#include <string>

class KernelValueStore;

class KernelValue {
public:
  // An empty value in a new default context.
  static KernelValue Create();
  // Takes over a value handle; it goes back to the kernel with the last holder.
  explicit KernelValue(int32_t handle);
  explicit KernelValue(const KernelValueStore& store);
  KernelValue(const KernelValue& other);
  KernelValue& operator=(const KernelValue& other);
  ~KernelValue();

  int32_t GetHandle() const { return record_->handle; }
  int32_t GetContextHandle() const { return record_->context.GetHandle(); }
  void SetContext(const KernelContext& context) { record_->context = context; }

  DkType GetType() const;
  bool IsTrue() const;
  bool IsFlagged() const;
  bool GetLocation(DkLocation& out) const;
  std::string GetText() const;
  void AssignFrom(const KernelValue& other) const;
  bool Equals(const KernelValue& other) const;
  bool Differs(const KernelValue& other) const;
  bool GetInt64(int64_t* out) const;
  bool GetSecondLocation(DkLocation* out) const;
  // Formats 1 to 7 (the second entry: 1 to 8 and 1 to 7); others pass as 0.
  int16_t Format(std::string& out, int32_t format, bool flag) const;
  int16_t Format2(std::string& out, int32_t format, int32_t format2, bool flag) const;
  int16_t SetInt(int64_t value) const;
  int16_t SetInt64(int64_t value) const;
  int16_t SetText(const std::string& text) const;
  // Operation codes 1 to 8; others pass as 0.
  int16_t Operate(const KernelValue& other, int32_t operation) const;
  int16_t OperateInt64(int32_t operation, int64_t value) const;
  // Each stores a fresh value into result first.
  int16_t DeriveByIndex(int32_t index, KernelValue& result) const;
  int16_t Derive(KernelValue& result) const;
  int16_t DeriveByIndex2(int32_t index, KernelValue& result) const;
  int16_t DeriveByHandle(const DkType& type, KernelValue& result) const;

private:
  struct Record {
    int32_t count;
    int32_t handle;
    KernelContext context;
  };
  explicit KernelValue(Record* record) : record_(record) {}
  void Release();

  Record* record_;
};

// A fresh value in result, made by the kernel as an object of type at location.
int16_t MakeValueAt(const DkLocation& location, const DkType& type, KernelValue& result);

// Reads that throw a 16-bit -1 when the value is not what is asked.
std::string ValueToText(const KernelValue& value);
int64_t ValueToInt64(const KernelValue& value);
DkLocation ValueToLocation(const KernelValue& value);

class KernelExpression {
public:
  KernelExpression();
  KernelExpression(const KernelExpression& other);
  KernelExpression& operator=(const KernelExpression& other);
  ~KernelExpression();

  int32_t GetHandle() const { return record_->handle; }
  bool IsCompiled() const { return record_->compiled; }

  // Replaces the compiled expression even when compilation fails; the error
  // text, when asked for, is the kernel's (empty when it wrote none).
  int16_t Compile(const std::string& text, const KernelContext& context, bool flag, std::string* error = nullptr);
  int16_t CompileInNewContext(const std::string& text, bool flag, std::string* error = nullptr);
  // -1 without a kernel call when nothing is compiled.
  int16_t Evaluate(KernelValue& result, const KernelContext& context, bool first, bool second, bool third,
                   std::string* error = nullptr) const;
  int16_t EvaluateInNewContext(KernelValue& result, bool first, bool second, bool third,
                               std::string* error = nullptr) const;

private:
  struct Record {
    int32_t count;
    int32_t handle;
    bool compiled;
  };
  void Release();
  Record* record_;
};

int32_t KernelCall158(const std::string& text, bool flag);

// A kernel value store: a breakpoint condition keeps its previous result there.
class KernelValueStore {
public:
  KernelValueStore();
  explicit KernelValueStore(int32_t handle) : handle_(handle) {}
  KernelValueStore(const KernelValueStore&) = delete;
  KernelValueStore& operator=(const KernelValueStore&) = delete;
  ~KernelValueStore();

  int32_t GetHandle() const { return handle_; }

private:
  int32_t handle_;
};
