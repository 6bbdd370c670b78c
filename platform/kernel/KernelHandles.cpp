// Bookkeeping of what the kernel lends to drivers.
#include "platform/kernel/KernelHandles.h"

namespace platform::kernel {

namespace {

constexpr std::size_t kKinds = static_cast<std::size_t>(HandleKind::Count);

const char* const kSingular[kKinds] = {"text",   "array",          "context",       "value",
                                       "expression", "value store", "type info",    "type info item",
                                       "context query", "task list", "location array", "variable list",
                                       "source range", "source range info", "source range list",
                                       "location expression", "breakpoint list", "category list"};

}  // namespace

const char* HandleKindName(HandleKind kind) { return kSingular[static_cast<std::size_t>(kind)]; }

const char* HandleTables::LendText(std::string text) {
  std::vector<char> chars(text.begin(), text.end());
  chars.push_back('\0');
  return LendBlock(HandleKind::Text, std::move(chars));
}

bool HandleTables::ReturnBlock(HandleKind kind, const void* block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end() || it->second.kind != kind) return false;
  blocks_.erase(it);
  return true;
}

int32_t HandleTables::Lend(HandleKind kind) {
  int32_t handle = next_++;
  numbered_.emplace(handle, kind);
  return handle;
}

bool HandleTables::Return(HandleKind kind, int32_t handle) {
  if (!IsLent(kind, handle)) return false;
  numbered_.erase(handle);
  return true;
}

bool HandleTables::IsLent(HandleKind kind, int32_t handle) const {
  auto it = numbered_.find(handle);
  return it != numbered_.end() && it->second == kind;
}

std::size_t HandleTables::LeakCount(HandleKind kind) const {
  std::size_t count = 0;
  for (const auto& [key, block] : blocks_) count += block.kind == kind;
  for (const auto& [handle, lent] : numbered_) count += lent == kind;
  return count;
}

std::size_t HandleTables::LeakCount() const { return blocks_.size() + numbered_.size(); }

std::string HandleTables::LeakSummary() const {
  std::string summary;
  for (std::size_t k = 0; k < kKinds; ++k) {
    std::size_t n = LeakCount(static_cast<HandleKind>(k));
    if (n == 0) continue;
    std::string name = kSingular[k];
    if (n != 1) name = name.back() == 'y' ? name.substr(0, name.size() - 1) + "ies" : name + "s";
    summary += (summary.empty() ? "" : ", ") + std::to_string(n) + " " + name;
  }
  return summary.empty() ? "nothing" : summary;
}

void HandleTables::Clear() {
  blocks_.clear();
  numbered_.clear();
}

}  // namespace platform::kernel
