// Parser nodes: every option is wrapped in a node that records its occurrences while the
// command line is matched (Parse) and applies them and enforces the rules afterwards (Check).
// Leaves apply an option once (ClOnce) or per occurrence (ClMulti, ClMultiVal).
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class ClParser {
public:
  struct ParseError : std::exception {
    ParseError(std::string message, const DiSourceRange& first, const DiSourceRange& second)
        : message(std::move(message)), first(first), second(second) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
    DiSourceRange first;
    DiSourceRange second;
  };

  virtual ~ClParser() = default;
  // Applies what was recorded and enforces the node's rule; true when an option below was applied.
  virtual bool Check() = 0;
  virtual std::string Description() const = 0;
  // Names of all options below, one per line.
  virtual std::string AllNames() const { return Description(); }
  // Names of the options below that matched an item, one per line.
  virtual std::string MatchedNames() const { return Description(); }
  virtual std::unique_ptr<ClParser> Clone() const = 0;
  // Appends every option below that is not hidden.
  virtual void CollectArgs(std::vector<ClArg*>& args) const = 0;
  // Offers one item: 0 not taken, 1 taken, 2 taken together with the next item.
  virtual int Parse(const ClItem& item, const ClItem* next) = 0;
};

// The leaf over one option (not owned). Mode 1 makes the option required.
class ClArgParser : public ClParser {
public:
  struct ParseError : std::exception {
    ParseError(ClOccurrence occurrence, std::string message)
        : occurrence(std::move(occurrence)), message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }
    ClOccurrence occurrence;
    std::string message;
  };

  ClArgParser(ClArg& option, int mode) : option_(&option), required_(mode == 1) {}

  std::string Description() const override;
  void CollectArgs(std::vector<ClArg*>& args) const override;
  int Parse(const ClItem& item, const ClItem* next) override;
  // Applies and marks the option; value errors become ClArgParser::ParseError.
  virtual bool ApplyOccurrence(const ClOccurrence& occurrence);

protected:
  void CheckRequired() const;

  ClArg* option_;
  bool required_;
  std::vector<ClOccurrence> occurrences_;
};

class ClOnce : public ClArgParser {
public:
  ClOnce(ClArg& option, int mode) : ClArgParser(option, mode) {}
  bool Check() override;
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClOnce>(*this); }
};

class ClMulti : public ClArgParser {
public:
  ClMulti(ClArg& option, int mode) : ClArgParser(option, mode) {}
  bool Check() override;
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClMulti>(*this); }
};

// A repeatable option that keeps each applied occurrence's value (T::CollectValue) and ranges.
template <class T>
class ClMultiVal : public ClMulti {
public:
  using Value = typename T::MultiValue;

  ClMultiVal(T& option, int mode) : ClMulti(option, mode), typed_(&option) {}

  bool ApplyOccurrence(const ClOccurrence& occurrence) override {
    ClMulti::ApplyOccurrence(occurrence);
    typed_->CollectValue(values_);
    optionRanges_.push_back(occurrence.option.range);
    parameterRanges_.push_back(occurrence.parameter.range);
    return true;
  }
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClMultiVal>(*this); }

  const std::vector<Value>& Values() const { return values_; }
  const std::vector<DiSourceRange>& OptionRanges() const { return optionRanges_; }
  const std::vector<DiSourceRange>& ParameterRanges() const { return parameterRanges_; }

private:
  T* typed_;
  std::vector<Value> values_;
  std::vector<DiSourceRange> optionRanges_;
  std::vector<DiSourceRange> parameterRanges_;
};
