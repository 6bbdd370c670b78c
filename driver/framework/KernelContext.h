// A kernel execution context held by reference count: copies share one record,
// and a context that the driver was lent goes back to the kernel with its last
// holder. Standing contexts belong to the kernel and are never handed back.
#pragma once

#include "driver/framework/DkLocation.h"
#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <string>
#include <vector>

class DkFunctionSymbol;
class DkCVariableSymbol;
class KernelValue;

class KernelContext {
public:
  // The kernel's current context (standing).
  KernelContext();
  static KernelContext Create();
  static KernelContext CreateInspection();
  static KernelContext CreateBase();
  static KernelContext FromHandle(int32_t handle, bool standing);
  static KernelContext FromValue(const KernelValue& value);
  static KernelContext ForTraceProvider(int32_t value);

  KernelContext(const KernelContext& other);
  KernelContext& operator=(const KernelContext& other);
  ~KernelContext();

  int32_t GetHandle() const { return record_->handle; }
  bool operator==(const KernelContext& other) const;
  KernelContext GetScope() const;

  int16_t GetExecLocation(DkLocation& out) const;
  int16_t SetExecLocation(const DkLocation& location) const;
  bool GetExecLocationText(std::string& out) const;
  bool IsRunning() const;

  DkFunctionSymbol GetFunction() const;
  DkFunctionSymbol GetFunction2() const;
  int32_t GetVariables(std::vector<std::string>& names, std::vector<KernelValue>& values) const;
  std::vector<DkCVariableSymbol> GetCVariables() const;
  std::vector<DkCVariableSymbol> GetCVariables2() const;

  // One of the memory slots 180 to 187 with this context; -1 without a handle.
  int16_t MemoryOp(DkKernelFn_ReadMemory8 entry, const DkLocation& location, int32_t count, void* buffer,
                   int32_t unitBits, bool flag) const;
  int16_t MemoryOp180(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp181(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp182(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp183(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp184(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp185(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp186(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;
  int16_t MemoryOp187(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const;

private:
  struct Record {
    int32_t count;
    int32_t handle;
    bool standing;
  };
  explicit KernelContext(Record* record) : record_(record) {}
  void Release();

  Record* record_;
};

int16_t KernelContextCall176(const KernelContext& context);
int16_t KernelContextCall177(const KernelContext& context);
