// A place of the thread analysis: an object node of a graph with the bt thread that runs
// through it. The end position has no node; positions order by node, then thread, by creation
// serial, the end after every node.
#pragma once

#include "compiler_core/debuginfo/EbkBtThread.h"
#include "compiler_core/lowlevel/EbkNode.h"

#include <cstdint>

struct BtPosition {
  const EbkObjectNode* node = nullptr;
  const EbkBtThread* thread = nullptr;
  // Set when the position was made at a label of a thread set.
  uint8_t flag = 0;

  bool IsEnd() const { return node == nullptr; }
  // The flag does not count, nor the thread of the end.
  bool SamePlace(const BtPosition& other) const {
    return node == other.node && (!node || thread == other.thread);
  }
};

struct BtPositionLess {
  bool operator()(const BtPosition& a, const BtPosition& b) const {
    if (!a.node || !b.node) return a.node && !b.node;
    if (a.node->Number() != b.node->Number()) return a.node->Number() < b.node->Number();
    if (!a.thread || !b.thread) return !a.thread && b.thread;
    return a.thread->Serial() < b.thread->Serial();
  }
};
