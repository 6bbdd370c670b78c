// The shared subroutine graph that cross call and relays build: each equal sequence of a
// function is moved into it (the first) or joined with it (the others) by a sequence mover
// and left as a call of it; the labels that calls return to, inserted once the sequences are
// placed.
#pragma once

#include "compiler_core/lowlevel/EbkSequenceMover.h"

#include <vector>

class EbkCodeNode;
class EbkGraph;
class EbkHandler;
class EbkLabel;
class EbkNode;

class EbkSubroutineBuilder {
public:
  using Outlines = EbkSequenceMover::Outlines;

  // A graph of type 2 when the origin (or the second graph) is a shared cross-jump graph,
  // else of type 3, entered through the builder label at its start.
  EbkSubroutineBuilder(EbkHandler& handler, EbkSequenceMover& mover, EbkGraph& origin, EbkGraph* second);

  // Moves the sequence into the subroutine (or joins it with `existing` there) and leaves the
  // outline call points and the backtrace return point of a call in its place; answers the
  // node in front of the sequence.
  EbkNode* AddSequence(EbkNode* first, EbkNode* last, EbkNode* existing = nullptr);
  // The call of the subroutine's `entry` at the caller's insertion position (behind the points
  // `AddSequence` left), entering the last sequence's new outlines; the caller stops patching.
  EbkCodeNode* EmitCrossCall(EbkGraph& caller, EbkLabel* entry);
  // The return points of the outlines and, the first time, the return itself.
  EbkCodeNode* EmitReturn();

  EbkGraph* Subroutine() const { return subroutine_; }
  EbkGraph* Origin() const { return origin_; }
  EbkLabel* BuilderLabel() const { return label_; }
  Outlines OldOutlines() const { return old_; }
  Outlines NewOutlines() const { return fresh_; }
  const std::vector<EbkNode*>& ObjectNodes() const { return objects_; }
  void InsertAfter(EbkGraph* graph);
  void ResetJumps();

private:
  EbkHandler& handler_;
  EbkSequenceMover& mover_;
  EbkGraph* subroutine_;
  EbkGraph* origin_;
  Outlines old_;
  Outlines fresh_;
  std::vector<EbkNode*> objects_;
  EbkLabel* label_;
  EbkCodeNode* return_ = nullptr;
};

// Labels that calls return to, inserted at the start of the sync cluster they fall in, with
// the outlines and rows of the code that returns there.
class EbkPendingReturnLabels {
public:
  struct Entry {
    EbkNode* at;
    EbkLabel* label;
    std::vector<EbkOutline*> outlines;
    EbkSequenceMover::RowSet rows;
  };

  explicit EbkPendingReturnLabels(EbkGraph& graph) : graph_(graph) {}
  void Add(Entry entry) { entries_.push_back(std::move(entry)); }
  void InsertAll();

private:
  EbkGraph& graph_;
  std::vector<Entry> entries_;
};
