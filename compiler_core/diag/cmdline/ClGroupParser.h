// Option groups with combination rules: any combination (ClAny), at most one (ClOnlyOne),
// and dependants that may be used only with a condition (ClOnlyIf). When two children could
// take the same item, the one added first wins.
#pragma once

#include "compiler_core/diag/cmdline/ClParser.h"

class ClGroupParser : public ClParser {
public:
  ClGroupParser() = default;
  // Owned children are cloned; the copy owns the clones, with the matched flags cleared.
  ClGroupParser(const ClGroupParser& other);
  ClGroupParser& operator=(const ClGroupParser&) = delete;
  ~ClGroupParser() override;

  ClGroupParser& AddGroup(ClParser* child, bool owned);
  ClGroupParser& AddGroup(std::unique_ptr<ClParser> child) { return AddGroup(child.release(), true); }
  // Wraps the option in an optional ClMulti (repeatable) or ClOnce.
  ClGroupParser& AddArg(ClArg& option, bool repeatable);

  int Parse(const ClItem& item, const ClItem* next) override;
  std::string AllNames() const override;
  std::string MatchedNames() const override;
  void CollectArgs(std::vector<ClArg*>& args) const override;
  // The heading, then each child's description on its own lines, indented by three.
  std::string DescribeGroup(const std::string& heading) const;

protected:
  struct Entry {
    ClParser* child;
    bool owned;
    bool matched;
  };
  std::vector<Entry> entries_;
};

class ClAny : public ClGroupParser {
public:
  bool Check() override;
  std::string Description() const override { return DescribeGroup("Any combination of"); }
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClAny>(*this); }
};

class ClOnlyOne : public ClGroupParser {
public:
  bool Check() override;
  std::string Description() const override { return DescribeGroup("Any one of"); }
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClOnlyOne>(*this); }
};

// Entry 0 is the condition; the dependants follow.
class ClOnlyIf : public ClGroupParser {
public:
  ClOnlyIf(ClParser* condition, bool owned) { AddGroup(condition, owned); }
  ClOnlyIf(ClArg& condition, bool repeatable) { AddArg(condition, repeatable); }

  bool Check() override;
  std::string Description() const override;
  std::string AllNames() const override { return entries_.front().child->AllNames(); }
  std::string MatchedNames() const override { return entries_.front().child->MatchedNames(); }
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClOnlyIf>(*this); }
};
