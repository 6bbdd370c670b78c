// The backtrace records of a call into another graph that becomes a tail jump: the called
// code was entered under records that return to the caller's backtrace return point, and
// after the jump it returns where the caller itself returns.
#pragma once

#include "compiler_core/lowlevel/EbkCleanUpQueries.h"

#include <utility>
#include <vector>

class EbkBacktraceReturnPointSyncNode;
class EbkCodeNode;
class EbkGraph;
class EbkLabelNode;
class EbkNode;

// Records followed through code, and the backtrace return point they were entered through.
struct EbkReturnPath {
  EbkReturnPointSet records;
  const EbkBacktraceReturnPointSyncNode* point = nullptr;
};

// The records the code at `node` runs under: in a subroutine graph those of every kept label
// before it, in a function graph the graph's entry record.
EbkReturnPointSet EbkCollectReturnPointsBefore(const EbkNode& node);

// What following a path met: the label nodes in the order walked, and each step from a
// record to one that continues it (the continued record first).
struct EbkReturnPathWalk {
  std::vector<const EbkLabelNode*> labels;
  std::vector<std::pair<EbkBacktraceRow*, EbkBacktraceRow*>> steps;
};

// Follows the path forward from `node`: at each label node a record of the path steps to the
// label's records that continue it through the path's return point (labels and steps are
// added to `walk`); jumps out of the graph go on at their destination, a graph
// that falls through goes on at the first label of the next graph of `graphs`. Answers the
// code node that ends the block the walk reached (null when the code runs out).
EbkCodeNode* EbkFollowReturnPath(EbkNode* node, EbkReturnPath& path, const std::vector<EbkGraph*>& graphs,
                                 EbkReturnPathWalk& walk);
