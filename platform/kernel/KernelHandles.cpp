// Bookkeeping of the texts, arrays and contexts that the kernel lends to drivers.
#include "platform/kernel/KernelHandles.h"

namespace platform::kernel {

const char* HandleTables::LendText(std::string text) {
  auto owned = std::make_unique<std::string>(std::move(text));
  const char* key = owned->c_str();
  texts_.emplace(key, std::move(owned));
  return key;
}

bool HandleTables::ReturnText(const char* text) { return texts_.erase(text) != 0; }

const int32_t* HandleTables::LendArray(std::vector<int32_t> values) {
  auto owned = std::make_unique<std::vector<int32_t>>(std::move(values));
  // An empty vector has no storage of its own; give it one cell so that every
  // lent array has a distinct address.
  if (owned->empty()) owned->reserve(1);
  const int32_t* key = owned->data();
  arrays_.emplace(key, std::move(owned));
  return key;
}

bool HandleTables::ReturnArray(const int32_t* array) { return arrays_.erase(array) != 0; }

int32_t HandleTables::LendContext() {
  int32_t handle = nextContext_++;
  contexts_.emplace(handle, true);
  return handle;
}

bool HandleTables::ReturnContext(int32_t handle) { return contexts_.erase(handle) != 0; }

static std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string HandleTables::LeakSummary() const {
  return Counted(texts_.size(), "text", "texts") + ", " + Counted(arrays_.size(), "array", "arrays") + ", " +
         Counted(contexts_.size(), "context", "contexts");
}

void HandleTables::Clear() {
  texts_.clear();
  arrays_.clear();
  contexts_.clear();
}

}  // namespace platform::kernel
