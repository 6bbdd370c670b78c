// Option objects: every command-line option is one object that knows its names, parameter
// description and help, recognises itself in an item, takes its value, remembers where it
// was given and renders its usage entry. All kinds share one ClArg base (a virtual base),
// so that an option reached through any of its bases is the same object.
#pragma once

#include "compiler_core/diag/cmdline/ClItem.h"

#include <string>

class ClArg {
public:
  // Answers of Match.
  enum MatchResult : int { kNoMatch = 0, kMatched = 1, kMatchedWithNext = 2 };

  virtual ~ClArg() = default;
  // Takes the value of one occurrence; value errors throw std::invalid_argument.
  virtual void Apply(const ClOccurrence& occurrence) = 0;
  // Whether the item names this option; `attached` receives the parameter attached to it.
  virtual int Match(const ClItem& item, ClItem& attached) const = 0;
  virtual std::string Name() const = 0;
  virtual std::string ParameterName() const { return {}; }
  virtual std::string Help() const = 0;
  virtual std::string UsageEntry() const = 0;
  virtual bool WasGiven() const = 0;
  virtual void MarkGiven() = 0;
  virtual bool IsHidden() const = 0;
  // A second occurrence is accepted silently.
  virtual bool MayRepeat() const { return false; }
  // The occurrence's parameter would give the value held now.
  virtual bool SameValue(const ClOccurrence&) const { return false; }
};

// The name part: "--name" and the one-letter alias "-x".
class ClArgBase : public virtual ClArg {
public:
  ClArgBase(const char* longName, char alias) : longName_(longName ? longName : ""), alias_(alias) {}

  std::string Name() const override;
  bool WasGiven() const override { return given_; }
  void MarkGiven() override { given_ = true; }
  bool IsHidden() const override { return hidden_; }
  // Set by the registering component directly after construction.
  void SetHidden(bool hidden) { hidden_ = hidden; }

  const std::string& LongName() const { return longName_; }
  char Alias() const { return alias_; }

protected:
  struct NameMatch {
    bool matched = false;
    bool hasAttached = false;  // a parameter was attached, even an empty one after "="
    ClItem attached;
  };
  NameMatch MatchName(const ClItem& item) const;
  // The names at column 0, each followed by the parameter description, then the help from
  // column 16.
  std::string UsageText(bool separateAllowed) const;

private:
  std::string longName_;
  char alias_;
  bool given_ = false;
  bool hidden_ = false;
};

// The parameter description and help text of the usual kinds.
class ClSimpleHelp : public virtual ClArg {
public:
  ClSimpleHelp(const char* parameterName, const char* help)
      : parameterName_(parameterName ? parameterName : ""), help_(help ? help : "") {}

  std::string ParameterName() const override { return parameterName_; }
  std::string Help() const override { return help_; }

private:
  std::string parameterName_;
  std::string help_;
};

// An option with at most one parameter, attached to the option item or given as the next item.
class ClArgSinglePara : public ClArgBase {
public:
  ClArgSinglePara(const char* longName, char alias, bool needsParameter, bool separateAllowed)
      : ClArgBase(longName, alias), needsParameter_(needsParameter), separateAllowed_(separateAllowed) {}

  void Apply(const ClOccurrence& occurrence) override;
  int Match(const ClItem& item, ClItem& attached) const override;
  std::string UsageEntry() const override { return UsageText(separateAllowed_); }
  virtual void SetValue(const std::string& text) = 0;

  // Where the occurrence applied last was given (empty until then).
  const DiSourceRange& OptionRange() const { return optionRange_; }
  const DiSourceRange& ParameterRange() const { return parameterRange_; }

private:
  bool needsParameter_;
  bool separateAllowed_;
  DiSourceRange optionRange_;
  DiSourceRange parameterRange_;
};

// An option that always takes the following item as a second parameter and may carry a
// first parameter attached to its own item.
class ClArgTwoParas : public ClArgBase {
public:
  ClArgTwoParas(const char* longName, char alias) : ClArgBase(longName, alias) {}

  void Apply(const ClOccurrence& occurrence) override;
  int Match(const ClItem& item, ClItem& attached) const override;
  std::string UsageEntry() const override { return UsageText(false); }
  virtual void SetValues(const ClItem& attached, const ClItem& separate) = 0;

  const DiSourceRange& OptionRange() const { return optionRange_; }
  const DiSourceRange& ParameterRange() const { return parameterRange_; }

private:
  DiSourceRange optionRange_;
  DiSourceRange parameterRange_;
};
