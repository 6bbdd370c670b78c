// Listeners of a subject, keyed by the subject's address: the registry lives while any
// subject has a handler, and a subject's handlers are told in the order they came.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

template <typename Event>
class GeSubjectEvent {
public:
  class Handler {
  public:
    virtual ~Handler() = default;
    virtual void OnSubjectEvent(const void* subject, const Event& event) = 0;
  };

  static void Listen(const void* subject, Handler* handler) {
    if (!registry_)
      registry_ = std::make_unique<Registry>();
    (*registry_)[subject].push_back(handler);
  }

  static void Unlisten(const void* subject, Handler* handler) {
    if (!registry_)
      return;
    auto found = registry_->find(subject);
    if (found == registry_->end())
      return;
    std::erase(found->second, handler);
    if (found->second.empty())
      registry_->erase(found);
    if (registry_->empty())
      registry_.reset();
  }

  // A handler that goes while the subject's handlers are told is not told afterwards.
  static void Notify(const void* subject, const Event& event) {
    const std::vector<Handler*> handlers = HandlersOf(subject);
    for (Handler* handler : handlers) {
      const std::vector<Handler*> now = HandlersOf(subject);
      if (std::find(now.begin(), now.end(), handler) != now.end())
        handler->OnSubjectEvent(subject, event);
    }
  }

  static bool HasRegistry() { return registry_ != nullptr; }

private:
  using Registry = std::map<const void*, std::vector<Handler*>>;

  static std::vector<Handler*> HandlersOf(const void* subject) {
    if (!registry_)
      return {};
    auto found = registry_->find(subject);
    return found == registry_->end() ? std::vector<Handler*>{} : found->second;
  }

  static inline std::unique_ptr<Registry> registry_;
};
