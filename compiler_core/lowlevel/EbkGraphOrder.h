// The module order of the graphs: groups of graphs that are written one after the other into
// one segment, each with its layout order (what the module steps and the output follow) and
// its insertion order, every graph in module order, and every graph once in insertion order.
// A primary entry forms a group of its own; the other graphs of a segment share one.
#pragma once

#include <list>
#include <memory>
#include <unordered_set>
#include <vector>

class BeSegment;
class EbkGraph;

struct EbkGraphGroup {
  const BeSegment* segment = nullptr;
  std::vector<EbkGraph*> layout;
  std::vector<EbkGraph*> insertion;
};

class EbkGraphOrder {
public:
  using Groups = std::list<std::unique_ptr<EbkGraphGroup>>;

  void InsertGraph(EbkGraph* graph);
  // Behind `after`, and behind the graphs that `after` runs into unless `keepAfter`.
  void InsertGraphAfter(EbkGraph* graph, EbkGraph* after, bool keepAfter);
  void RemoveGraph(EbkGraph* graph);

  const Groups& GroupList() const { return groups_; }
  const std::vector<EbkGraph*>& AllGraphs() const { return allGraphs_; }
  const std::vector<EbkGraph*>& DistinctGraphs() const { return distinctGraphs_; }
  bool Empty() const { return allGraphs_.empty(); }
  bool Contains(const EbkGraph* graph) const { return inOrder_.count(graph) != 0; }

  // The group whose layout holds the graph: fatal when none, null for FindGroup.
  EbkGraphGroup& GroupOf(const EbkGraph* graph) const;
  EbkGraphGroup* FindGroup(const EbkGraph* graph) const;
  EbkGraphGroup& GroupOfInInsertionList(const EbkGraph* graph) const;
  // Null at the end (start) of the graph's group.
  EbkGraph* NextGraphInGroup(const EbkGraph* graph) const;
  EbkGraph* PreviousGraphInGroup(const EbkGraph* graph) const;

  // The last graph of the run of graphs that fall or run into each other from `start`.
  static EbkGraph* FallThroughChainEnd(const std::vector<EbkGraph*>& layout, EbkGraph* start);
  // The group's graphs, each after the graphs that jump or fall into it where that can be.
  static std::vector<EbkGraph*> OrderGroupByJumps(const EbkGraphGroup& group);

private:
  // The group a new graph belongs in; null when it needs a group of its own.
  EbkGraphGroup* AdmittingGroup(const EbkGraph* graph) const;
  void AddDistinct(EbkGraph* graph);

  Groups groups_;
  std::vector<EbkGraph*> allGraphs_;
  std::vector<EbkGraph*> distinctGraphs_;
  // Only asked whether a graph is there; never walked.
  std::unordered_set<const EbkGraph*> inOrder_;
  std::unordered_set<const EbkGraph*> distinct_;
};
