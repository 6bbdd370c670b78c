// The inter-jump step of one group of graphs: every branch, call, table, exit, function start
// and label of the group in one list in layout order, with which jumps that land on the next
// entry are removed (across graphs too, making a graph fall into the next one), and branch
// spans are grown until every destination in the group is in range.
#pragma once

#include "compiler_core/lowlevel/EbkHandlerInterface.h"

#include <cstdint>
#include <vector>

class EbkGraph;
class EbkLabel;
class EbkNode;
struct EbkGraphGroup;

class EbkJumpInfoNode {
public:
  enum Kind : uint32_t {
    kConditional = 0,
    kJump = 1,
    kCall = 2,
    kSwitch = 3,
    kExit = 4,
    kFunctionStart = 5,
    kLabel = 6,
  };

  EbkJumpInfoNode(Kind kind, EbkNode* node, EbkGraph* graph, EbkLabel* label)
      : kind_(kind), node_(node), graph_(graph), label_(label) {}

  Kind EntryKind() const { return kind_; }
  // Null for a function start.
  EbkNode* Node() const { return node_; }
  EbkGraph* Graph() const { return graph_; }
  // The label of a function start or a label; wrong for every other kind.
  EbkLabel* Label() const;
  // The destination of a branch, jump or call; wrong for every other kind.
  EbkLabel* Destination() const;
  bool IsSized() const { return kind_ <= kCall; }

private:
  Kind kind_;
  EbkNode* node_;
  EbkGraph* graph_;
  EbkLabel* label_;
};

class EbkJumpInfoHandler : public EbkHandlerInterface {
public:
  explicit EbkJumpInfoHandler(EbkHandler& handler) { SetOwner(&handler); }

  // Lists the group's entries; with `update` the spans start short and every graph a sized
  // entry reaches over is marked crossed.
  void Collect(EbkGraphGroup& group, bool update);
  void RemoveJumpsToNext(EbkGraphGroup& group);
  void SizeInterGraphJumps(EbkGraphGroup& group);
  const std::vector<EbkJumpInfoNode>& Entries() const { return entries_; }

private:
  void RefreshSizes();
  void MarkCrossedGraphs(const EbkGraphGroup& group) const;
  // Flows and positions of the group's graphs, each starting where the one before ends.
  static void LayOutGroup(const EbkGraphGroup& group);
  // From the entry's node to its destination in the group's layout.
  static int32_t DistanceOf(const EbkJumpInfoNode& entry);
  bool GrowOutOfRange();

  std::vector<EbkJumpInfoNode> entries_;
};

// The module's inter-jump step of one group, with its phase timer.
bool EbkInterJump(EbkHandler& handler, EbkGraphGroup& group);
