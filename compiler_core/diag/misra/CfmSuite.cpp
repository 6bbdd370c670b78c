// The collection, the MISRA C:1998 and MISRA C:2004 suites, the verbose switch, the suite
// that refuses the old option, the group of alternatives, and their installation.
#include "compiler_core/diag/misra/CfmSuite.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClNumberRangeArg.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/diag/misra/ClMisraHelpers.h"

namespace {

// Turns the MISRA C command-line options into answers about single front-end checks. A check
// number is looked up in a per-version rule table, and the rule is then tested against the range
// set the user's option filled. The 1998, 2004 and error suites sit in one exclusive group that
// forwards questions to its enabled member, while the verbose switch is a suite of its own that
// the rule suites consult. The collection asks a suite for answers only after its IsEnabled
// returned true, and the group relies on that order.
class CfmSuiteMisraVerbose final : public CfmSuite {
 public:
  void DefineOptions(ClGroupParser& group) override { group.AddArg(option_, false); }
  bool IsEnabled() override { return option_.Value(); }

 private:
  ClFlagArg option_{"misrac_verbose", 0, "Enable verbose MISRA C messages"};
};

// "misrac" standing for "misrac1998": its values go to the range option.
class CfmArgAliasSinglePara final : public ClArgSinglePara, public ClSimpleHelp {
 public:
  CfmArgAliasSinglePara(const char* longName, ClArgSinglePara& target)
      : ClArgSinglePara(longName, 0, false, false),
        ClSimpleHelp("arg,arg,...", "Alias for --misrac1998"),
        target_(target) {}

  // The parser node marks only the alias as given, but the suite's IsEnabled looks at the range
  // option. Without MarkGiven on the target the rules would be set and the suite would still count
  // as disabled. If the target throws, it is not marked.
  void SetValue(const std::string& text) override {
    target_.SetValue(text);
    target_.MarkGiven();
  }

 private:
  // Refers to the option_ in the suite's base class, which is destroyed after the alias the
  // derived suite owns.
  ClArgSinglePara& target_;
};

class CfmClMisracErrorArg final : public ClArgSinglePara, public ClSimpleHelp {
 public:
  CfmClMisracErrorArg(bool mention1998, bool mention2004)
      : ClArgSinglePara("misrac", 0, false, false), ClSimpleHelp("", ""), text_(Text(mention1998, mention2004)) {}

  // ClArgParser::ApplyOccurrence catches this exception type and turns it into a parse error that
  // carries the occurrence.
  void SetValue(const std::string&) override { throw std::invalid_argument(text_); }

 private:
  static std::string Text(bool mention1998, bool mention2004) {
    std::string text = "The --misrac command-line option is no longer supported. Please use one the following instead:";
    if (mention1998) text += " --misrac1998";
    if (mention2004) text += " --misrac2004";
    return text;
  }
  std::string text_;
};

// Leaves IsEnabled at the base's false, so the group does not select it. Its whole effect is the
// error raised when its option is applied.
class CfmErrorGeneratingSuite final : public CfmSuite {
 public:
  CfmErrorGeneratingSuite(bool mention1998, bool mention2004) : option_(mention1998, mention2004) {}
  void DefineOptions(ClGroupParser& group) override { group.AddArg(option_, true); }

 private:
  CfmClMisracErrorArg option_;
};

// The rule of a check in each version, and the set operations on such a rule.
struct Rule1998 {
  using Set = ClNumberRange;
  using Helper = ClMisrac1998Helper;
  uint32_t rule;

  // The table is built from the .def entries on the first call and then reused. A check has at
  // most one rule in it, and one without an entry gives nullopt, which callers treat as not
  // covered by this version.
  static std::optional<Rule1998> OfCheck(int32_t check) {
    static const std::map<int32_t, uint32_t> table{
#define CFM_RULE_1998(check, rule) {check, rule},
#include "compiler_core/diag/misra/CfmRules1998.def"
#undef CFM_RULE_1998
    };
    auto found = table.find(check);
    if (found == table.end()) return std::nullopt;
    return Rule1998{found->second};
  }
  bool In(const Set& set) const { return set.Contains(rule); }
  void EnableIn(Set& set) const { set.Enable(rule); }
  void DisableIn(Set& set) const { set.Disable(rule); }
  std::string Reference() const { return " (MISRA C 1998 rule " + std::to_string(rule) + ")"; }
};

struct Rule2004 {
  using Set = ClNumberPairRange;
  using Helper = ClMisrac2004Helper;
  uint32_t chapter, rule;

  // Works like the 1998 lookup, but a rule is a chapter and a number, so both parts go into each
  // set operation.
  static std::optional<Rule2004> OfCheck(int32_t check) {
    static const std::map<int32_t, std::pair<uint32_t, uint32_t>> table{
#define CFM_RULE_2004(check, chapter, rule) {check, {chapter, rule}},
#include "compiler_core/diag/misra/CfmRules2004.def"
#undef CFM_RULE_2004
    };
    auto found = table.find(check);
    if (found == table.end()) return std::nullopt;
    return Rule2004{found->second.first, found->second.second};
  }
  bool In(const Set& set) const { return set.Contains(chapter, rule); }
  void EnableIn(Set& set) const { set.Enable(chapter, rule); }
  void DisableIn(Set& set) const { set.Disable(chapter, rule); }
  std::string Reference() const {
    return " (MISRA C 2004 rule " + std::to_string(chapter) + "." + std::to_string(rule) + ")";
  }
};

// A suite of one MISRA C version over its range option.
template <class Rule>
class CfmRuleSuite : public CfmSuite {
 public:
  using Set = typename Rule::Set;

  CfmRuleSuite(CfmSuite& verbose, const char* name, const char* help)
      : verbose_(verbose), option_(name, 0, false, "arg,arg,...", helper_, help) {}

  void DefineOptions(ClGroupParser& group) override { group.AddArg(option_, true); }
  // Depends on the option having been given, not on what its set holds: a list that ends up
  // disabling every rule still leaves the suite enabled.
  bool IsEnabled() override { return option_.WasGiven(); }
  // A check without a rule in this version is inactive whatever the user enabled.
  bool IsRuleActive(int32_t check) override {
    std::optional<Rule> rule = Rule::OfCheck(check);
    return rule && rule->In(Enabled());
  }
  std::string RuleText(int32_t check) override {
    std::optional<Rule> rule = Rule::OfCheck(check);
    return rule ? rule->Reference() : std::string();
  }

 protected:
  const Set& Enabled() const { return option_.Value(); }
  // The enabled rules that at least one implemented check covers. With rules 1, 2 and 3 enabled
  // and implemented checks for 1 and 3, this gives 1 and 3, and NotChecked gives 2. It needs
  // collection_, so the suite must have been added to a collection before.
  Set Checked() const {
    // Copying and then clearing yields an empty set of the right kind without building one from
    // the helper.
    Set checked = Enabled();
    checked.ClearAll();
    for (int32_t check = 0; check < CfmSuiteCollection::kCheckCount; ++check) {
      std::optional<Rule> rule = Rule::OfCheck(check);
      if (rule && collection_->IsCheckImplemented(check) && rule->In(Enabled())) rule->EnableIn(checked);
    }
    return checked;
  }
  // Starts from all enabled rules and removes those with an implemented check. What stays includes
  // rules that no table entry mentions.
  Set NotChecked() const {
    Set notChecked = Enabled();
    for (int32_t check = 0; check < CfmSuiteCollection::kCheckCount; ++check) {
      std::optional<Rule> rule = Rule::OfCheck(check);
      if (rule && collection_->IsCheckImplemented(check)) rule->DisableIn(notChecked);
    }
    return notChecked;
  }
  // Empty unless the verbose flag is set. Each line starts with a newline, so the text can be
  // appended directly to a preceding line.
  std::string VerboseText(const char* version) const {
    if (!verbose_.IsEnabled()) return {};
    return std::string("\n  Enabled MISRA C ") + version + " rules: " + Enabled().RangeText() + "\n  Checked MISRA C " +
           version + " rules: " + Checked().RangeText();
  }

  // Must stay declared before option_, whose constructor receives it, because members are
  // initialized in declaration order.
  typename Rule::Helper helper_;
  // The collection owns the verbose suite too; this reference is followed when texts are
  // requested.
  CfmSuite& verbose_;
  ClRangeArg<Set> option_;
};

const char kHelp1998[] =
    "Enable MISRA-C 1998 diagnostics\n    all       Enable all rules\n    required  Enable all required rules\n"
    "    i         Enable rule i\n    i-j       Enable rule i through j\n    ~i        Disable rule i\n"
    "    ~i-j      Disable rule i through j";
const char kHelp2004[] =
    "Enable MISRA-C 2004 diagnostics\n    all       Enable all rules\n    required  Enable all required rules\n"
    "    X         Enable rule or chapter\n    X-Y       Enable range\n    ~X        Disable rule or chapter\n"
    "    ~X-Y      Disable range\n  where X and Y is one of:\n    i         All rules in chapter i\n"
    "    i.j       Rule i.j";

class CfmSuiteMisraC1998 final : public CfmRuleSuite<Rule1998> {
 public:
  // With only plainName the range option itself is called "misrac". With longName it is
  // "misrac1998", and "misrac" exists as an alias only if plainName is set as well.
  CfmSuiteMisraC1998(CfmSuite& verbose, bool plainName, bool longName)
      : CfmRuleSuite(verbose, longName ? "misrac1998" : "misrac", kHelp1998) {
    if (plainName && longName) alias_ = std::make_unique<CfmArgAliasSinglePara>("misrac", option_);
  }

  void DefineOptions(ClGroupParser& group) override {
    CfmRuleSuite::DefineOptions(group);
    // The alias goes into the same group as the range option, so the group's rule on alternatives
    // covers it too.
    if (alias_) group.AddArg(*alias_, true);
  }
  std::string EnabledRulesText() override { return VerboseText("1998"); }
  void AddListingRows(ListingHeaderStyle& style) override {
    style.AddRow("Enabled MISRA C rules", Enabled().RangeText());
    style.AddRow("  Checked", Checked().RangeText());
    style.AddRow("  Not checked", NotChecked().RangeText());
  }
  bool IsMisraC1998() override { return true; }

 private:
  std::unique_ptr<CfmArgAliasSinglePara> alias_;
};

class CfmSuiteMisraC2004 final : public CfmRuleSuite<Rule2004> {
 public:
  explicit CfmSuiteMisraC2004(CfmSuite& verbose) : CfmRuleSuite(verbose, "misrac2004", kHelp2004) {}

  std::string EnabledRulesText() override { return VerboseText("2004"); }
  void AddListingRows(ListingHeaderStyle& style) override {
    // The leading blanks in the following labels are part of them, so ListingHeaderStyle::ValueOf
    // finds these rows only when asked with the blanks.
    style.AddRow("MISRA C version", "2004");
    style.AddRow("  Enabled", Enabled().RangeText());
    style.AddRow("  Checked", Checked().RangeText());
    style.AddRow("  Not checked", NotChecked().RangeText());
  }
  bool IsMisraC2004() override { return true; }
};

// Alternative suites: at most one of their options may be given; the first enabled member
// answers for the group.
class CfmSuiteOnlyOne final : public CfmSuite {
 public:
  void Add(std::unique_ptr<CfmSuite> suite) {
    if (suite) members_.push_back(std::move(suite));
  }

  // Members put their options into the inner group, which then joins the outer one as a single
  // entry. The outer group gets a pointer to memberGroup_, so this suite must stay at its address.
  void DefineOptions(ClGroupParser& group) override {
    for (const std::unique_ptr<CfmSuite>& member : members_) member->DefineOptions(memberGroup_);
    group.AddGroup(&memberGroup_, false);
  }
  void AfterOptions() override {
    for (const std::unique_ptr<CfmSuite>& member : members_) member->AfterOptions();
  }
  // The first enabled member in order of Add is remembered and stays selected. A negative answer
  // is not remembered, so asking before the options are applied does not spoil a later call.
  bool IsEnabled() override {
    for (size_t i = 0; !selected_ && i < members_.size(); ++i)
      if (members_[i]->IsEnabled()) selected_ = members_[i].get();
    return selected_ != nullptr;
  }
  bool IsRuleActive(int32_t check) override { return Selected().IsRuleActive(check); }
  std::string EnabledRulesText() override { return Selected().EnabledRulesText(); }
  void AddListingRows(ListingHeaderStyle& style) override { Selected().AddListingRows(style); }
  std::string RuleText(int32_t check) override { return Selected().RuleText(check); }
  // Reaches only the members present now, so Add must come before the group is handed to AddSuite.
  // A member added later would keep a null collection_.
  void SetCollection(CfmSuiteCollection* collection) override {
    CfmSuite::SetCollection(collection);
    for (const std::unique_ptr<CfmSuite>& member : members_) member->SetCollection(collection);
  }
  bool IsMisraC1998() override { return Selected().IsMisraC1998(); }
  bool IsMisraC2004() override { return Selected().IsMisraC2004(); }

 private:
  // The collection asks only enabled suites, so a member has been selected.
  CfmSuite& Selected() {
    // IsEnabled is also called for its side effect: it fills selected_, which is dereferenced
    // next.
    if (!IsEnabled()) FatalGeneralError("CfmSuiteOnlyOne: no member is enabled");
    return *selected_;
  }

  std::vector<std::unique_ptr<CfmSuite>> members_;
  ClOnlyOne memberGroup_;
  // Points at a suite owned by members_ and stays valid when that vector grows, since the suites
  // are held by pointer.
  CfmSuite* selected_ = nullptr;
};

}  // namespace

void CfmSuiteCollection::AddSuite(std::unique_ptr<CfmSuite> suite) {
  if (!suite) return;
  // The suite keeps a plain pointer back to this collection and uses it later to ask which checks
  // are implemented.
  suite->SetCollection(this);
  suites_.push_back(std::move(suite));
}

void CfmSuiteCollection::DefineOptions(ClGroupParser& group) {
  for (const std::unique_ptr<CfmSuite>& suite : suites_) suite->DefineOptions(group);
}

void CfmSuiteCollection::AfterOptions() {
  for (const std::unique_ptr<CfmSuite>& suite : suites_) suite->AfterOptions();
}

// IsEnabled must be tested first: a group with no selected member ends in FatalGeneralError when
// asked about a rule.
bool CfmSuiteCollection::IsRuleActive(int32_t check) {
  for (const std::unique_ptr<CfmSuite>& suite : suites_)
    if (suite->IsEnabled() && suite->IsRuleActive(check)) return true;
  return false;
}

// Adds a reference only for suites in which the check is active, so an inactive check gives an
// empty text. For chapter 8, rule 1 of the 2004 suite the result is " (MISRA C 2004 rule 8.1)".
std::string CfmSuiteCollection::RuleText(int32_t check) {
  std::string text;
  for (const std::unique_ptr<CfmSuite>& suite : suites_)
    if (suite->IsEnabled() && suite->IsRuleActive(check)) text += suite->RuleText(check);
  return text;
}

// The verbose suite contributes nothing itself, as it keeps the base's empty text; it only decides
// whether the rule suites answer.
std::string CfmSuiteCollection::EnabledRulesText() {
  std::string text;
  for (const std::unique_ptr<CfmSuite>& suite : suites_)
    if (suite->IsEnabled()) text += suite->EnabledRulesText();
  return text;
}

void CfmSuiteCollection::AddListingRows(ListingHeaderStyle& style) {
  for (const std::unique_ptr<CfmSuite>& suite : suites_)
    if (suite->IsEnabled()) suite->AddListingRows(style);
}

bool CfmSuiteCollection::IsMisraC1998Enabled() {
  for (const std::unique_ptr<CfmSuite>& suite : suites_)
    if (suite->IsEnabled() && suite->IsMisraC1998()) return true;
  return false;
}

bool CfmSuiteCollection::IsMisraC2004Enabled() {
  for (const std::unique_ptr<CfmSuite>& suite : suites_)
    if (suite->IsEnabled() && suite->IsMisraC2004()) return true;
  return false;
}

void InstallMisraSuites(CfmSuiteCollection& collection, CfmSuiteConfiguration configuration) {
  uint8_t bits = configuration.suites.value_or(2);
  // A value of 14 (2 + 4 + 8) gives the 1998 suite under "misrac1998" with the alias "misrac",
  // plus the 2004 suite. With 0 the group stays empty and only the verbose option is defined.
  bool oldOption = bits & 1, plainName = bits & 2, longName = bits & 4, version2004 = bits & 8;
  // Both would define "misrac".
  if (oldOption && plainName) FatalGeneralErrorF("Incorrect misra C setup");

  auto verbose = std::make_unique<CfmSuiteMisraVerbose>();
  auto group = std::make_unique<CfmSuiteOnlyOne>();
  // The 1998 suite is added before the 2004 one, which also fixes the order in which the group
  // looks for an enabled member.
  if (plainName || longName) group->Add(std::make_unique<CfmSuiteMisraC1998>(*verbose, plainName, longName));
  if (version2004) group->Add(std::make_unique<CfmSuiteMisraC2004>(*verbose));
  // The two flags choose which replacements the message names: 9 (1 + 8) mentions only
  // --misrac2004.
  if (oldOption) group->Add(std::make_unique<CfmErrorGeneratingSuite>(longName, version2004));
  // The group is complete at this point, so AddSuite passes the collection on to all its members.
  collection.AddSuite(std::move(group));
  // Moving the unique_ptr does not move the suite, so the references the rule suites took to
  // *verbose stay valid.
  collection.AddSuite(std::move(verbose));
}
