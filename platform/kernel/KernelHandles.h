// Tables of what the kernel lends to drivers (texts, arrays, contexts, values,
// expressions and the other handles): each loan is handed back exactly once, and
// what is still out at exit is a leak, counted by kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::kernel {

enum class HandleKind {
  Text,
  Array,
  Context,
  Value,
  Expression,
  ValueStore,
  TypeInfo,
  TypeInfoItem,
  ContextQuery,
  TaskList,
  LocationArray,
  VariableList,
  SourceRange,
  SourceRangeInfo,
  SourceRangeList,
  LocationExpression,
  BreakpointList,
  CategoryList,
  Count
};

// "value", "expression", ...: how a leak of the kind is named.
const char* HandleKindName(HandleKind kind);

class HandleTables {
public:
  // A text the driver must free through slot 20; the pointer stays valid until then.
  const char* LendText(std::string text);
  bool ReturnText(const char* text) { return ReturnBlock(HandleKind::Text, text); }

  // An array the driver must free through slot 126.
  const int32_t* LendArray(std::vector<int32_t> values) { return LendBlock(HandleKind::Array, std::move(values)); }
  bool ReturnArray(const int32_t* array) { return ReturnBlock(HandleKind::Array, array); }

  // A context the driver must release through slot 160.
  int32_t LendContext() { return Lend(HandleKind::Context); }
  bool ReturnContext(int32_t handle) { return Return(HandleKind::Context, handle); }
  bool IsLentContext(int32_t handle) const { return IsLent(HandleKind::Context, handle); }

  // A block of records of any kind that is handed back by its address; the block
  // stays where it is until then, and an empty block still has its own address.
  template <typename T>
  const T* LendBlock(HandleKind kind, std::vector<T> values) {
    auto owned = std::make_shared<std::vector<T>>(std::move(values));
    if (owned->empty()) owned->reserve(1);
    const T* key = owned->data();
    blocks_.emplace(key, Block{kind, owned});
    return key;
  }
  bool ReturnBlock(HandleKind kind, const void* block);

  // Numbered handles, distinct across all kinds: each is handed back once.
  int32_t Lend(HandleKind kind);
  bool Return(HandleKind kind, int32_t handle);
  bool IsLent(HandleKind kind, int32_t handle) const;

  // Everything still lent out, and the same by kind ("1 text, 1 value"); "nothing"
  // when all came back.
  std::size_t LeakCount() const;
  std::size_t LeakCount(HandleKind kind) const;
  std::string LeakSummary() const;

  void Clear();

private:
  struct Block {
    HandleKind kind;
    std::shared_ptr<void> data;
  };
  std::map<const void*, Block> blocks_;
  std::map<int32_t, HandleKind> numbered_;
  int32_t next_ = 100;
};

}  // namespace platform::kernel
