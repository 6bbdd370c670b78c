// Tables of what the kernel lends to drivers (texts, arrays, contexts): each
// entry is handed back exactly once, and what is still out at exit is a leak.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::kernel {

class HandleTables {
public:
  // A text the driver must free through slot 20; the pointer stays valid until then.
  const char* LendText(std::string text);
  bool ReturnText(const char* text);

  // An array the driver must free through slot 126.
  const int32_t* LendArray(std::vector<int32_t> values);
  bool ReturnArray(const int32_t* array);

  // A context the driver must release through slot 160.
  int32_t LendContext();
  bool ReturnContext(int32_t handle);
  bool IsLentContext(int32_t handle) const { return contexts_.count(handle) != 0; }

  // Everything still lent out, and the same by kind ("1 text, 0 arrays, 0 contexts").
  std::size_t LeakCount() const { return texts_.size() + arrays_.size() + contexts_.size(); }
  std::string LeakSummary() const;

  void Clear();

private:
  std::map<const char*, std::unique_ptr<std::string>> texts_;
  std::map<const int32_t*, std::unique_ptr<std::vector<int32_t>>> arrays_;
  std::map<int32_t, bool> contexts_;
  int32_t nextContext_ = 100;
};

}  // namespace platform::kernel
