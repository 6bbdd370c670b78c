// A bt thread: the identity under which the code of one function, of one outlined piece of
// code, or of code reached through a return point is analysed. Threads are ordered by their
// serial number, never by address; the module's registry makes and owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class EbkNode;

class EbkBtThread {
public:
  enum Kind : int32_t { kFunction = 0, kOutline = 1, kReturnPoint = 2 };

  EbkBtThread(Kind kind, uint32_t serial, const EbkBtThread* parent) : kind_(kind), serial_(serial), parent_(parent) {}

  Kind GetKind() const { return kind_; }
  uint32_t Serial() const { return serial_; }
  const EbkBtThread* Parent() const { return parent_; }
  const EbkBtThread* ReturnThread() const { return returnThread_; }
  const EbkNode* ReturnPointNode() const { return returnPointNode_; }
  void SetReturn(const EbkBtThread* thread, const EbkNode* node) {
    returnThread_ = thread;
    returnPointNode_ = node;
  }
  // Every thread the analysis makes is one it can describe; a test forces one invalid to see
  // how an invalid thread is reported.
  bool IsValid() const { return valid_; }
  void MarkInvalid() { valid_ = false; }

private:
  Kind kind_;
  uint32_t serial_;
  const EbkBtThread* parent_;
  const EbkBtThread* returnThread_ = nullptr;
  const EbkNode* returnPointNode_ = nullptr;
  bool valid_ = true;
};

// Orders threads by serial, the null thread first.
struct EbkBtThreadLess {
  bool operator()(const EbkBtThread* a, const EbkBtThread* b) const {
    if (!a || !b) return !a && b;
    return a->Serial() < b->Serial();
  }
};

// The module's threads, in the order they were made.
class EbkBtThreadRegistry {
public:
  EbkBtThread* Make(EbkBtThread::Kind kind, const EbkBtThread* parent);
  size_t Size() const { return threads_.size(); }
  const EbkBtThread* At(size_t index) const { return threads_.at(index).get(); }
  // The registry's own thread, to be changed; null for a thread another registry made.
  EbkBtThread* Edit(const EbkBtThread* thread);

private:
  std::vector<std::unique_ptr<EbkBtThread>> threads_;
};
