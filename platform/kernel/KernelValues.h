// Values and compiled expressions of the kernel. A value is empty, an integer or
// pointer of a C type, an object in target memory (a place and a type), or a
// host string; an expression is the parsed form of its text.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::kernel {

struct ValueRecord {
  int32_t type = 0;        // C type handle; 0 for an empty value or a host string
  int32_t hostType = 0;    // HostType for a host string
  bool inMemory = false;   // an object at location; its contents are read when used
  DkKernelLocation location{0, 0, 0};
  int64_t integer = 0;     // integers and pointers (the address)
  std::string text;        // host strings
  int32_t store = 0;       // the value store the value was made on, if any
};

struct ExpressionNode;

class ValueTables {
public:
  std::map<int32_t, ValueRecord>& Values() { return values_; }
  ValueRecord* Value(int32_t handle);
  std::map<int32_t, std::shared_ptr<const ExpressionNode>>& Expressions() { return expressions_; }
  void Clear();

private:
  std::map<int32_t, ValueRecord> values_;
  std::map<int32_t, std::shared_ptr<const ExpressionNode>> expressions_;
};

}  // namespace platform::kernel
