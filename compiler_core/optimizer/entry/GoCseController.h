// The generic policy of global common-subexpression elimination: which occurrences are not
// worth a temporary, which groups are too rare, the classification of groups, the decision
// over every group and load, the stores worth keeping and the constants that may merge. The
// group table and the address questions belong to the global CSE that owns them.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>
#include <vector>

class GoCseGroup;
class GoCseTable;
class GoCvmAdapterQuery;
class GoDependentLoadCvm;
class GoDependentStoreCvm;
class GoTargetControlAdvanced;

class GoCseController {
public:
  GoCseController(GoCseTable* candidates, GoCseTable* addresses, GoTargetControlAdvanced& advanced)
      : candidates_(candidates), addresses_(addresses), advanced_(&advanced) {}
  virtual ~GoCseController() = default;

  virtual GoCseController* Self() { return this; }
  // Takes the loads not worth their temporary out of every group, releases the groups left
  // without a use, and classifies the rest, children after the groups that hold them.
  virtual void Analyze();
  // The group's verdict, worked out once.
  virtual int32_t Classify(GoCseGroup& group);
  // The occurrence is a dependent load; its second operand is the expression it stands for.
  virtual bool IsNotWorthy(GoCvmAdapter occurrence);
  // The occurrences are the candidate's nodes; their attribute words give their size classes.
  virtual bool IsTooRare(const std::vector<GoCvmAdapter>& occurrences, bool flag);
  // Whether two constant expressions may be taken for the same value.
  virtual bool ConstantsEquivalent(GoCvmAdapter, GoCvmAdapter) { return false; }
  // The whole decision: every rejected load gets the mark 0, a rejected group the verdict 1,
  // and the global CSE puts the rejected expressions back.
  virtual void Decide();
  // Whether a store that serves `loads` is not worth keeping; `moved` says whether it left
  // the block of its loads.
  virtual bool RejectStore(const GoDependentStoreCvm& store, const std::vector<GoDependentLoadCvm*>& loads,
                           bool moved);
  // Two groups of constants may become one.
  bool MayMerge(GoCvmAdapter a, GoCvmAdapter b) { return ConstantsEquivalent(a, b); }

  GoTargetControlAdvanced& Advanced() const { return *advanced_; }
  // The questions a target's controller may ask back about nodes.
  void SetQuery(const GoCvmAdapterQuery* query) { query_ = query; }
  const GoCvmAdapterQuery* Query() const { return query_; }

protected:
  // The global CSE's groups; a controller made without one stops when it asks.
  GoCseTable& Table() const;

private:
  // Rejects every load of the group.
  void Release(GoCseGroup& group);
  // Releases the group and, below it, every child that occurs only inside it.
  void ReleaseWithChildren(GoCseGroup& group);
  int32_t ExamineOccurrence(GoCseGroup& group, GoDependentLoadCvm& load, int32_t result);
  int32_t ExamineOperands(GoCseGroup& group, GoDependentLoadCvm& load, int32_t result);

  GoCseTable* candidates_;
  GoCseTable* addresses_;
  GoTargetControlAdvanced* advanced_;
  const GoCvmAdapterQuery* query_ = nullptr;
};

// Too rare for a temporary: fewer occurrences than the smallest size class among them, or a
// single one that is a plain dependent load or one without the flag.
bool GoCseTooRare(const std::vector<int32_t>& sizeClasses, int32_t firstOperator, bool flag);
