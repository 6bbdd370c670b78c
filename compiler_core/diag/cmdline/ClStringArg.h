// String options: a plain string, a command-file name, a text handed to a callback, and a
// separator-delimited list.
#pragma once

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/cmdline/ClArg.h"
#include "compiler_core/util/GeRcPtr.h"

#include <functional>
#include <istream>
#include <memory>
#include <vector>

class ClStringArg : public ClArgSinglePara, public ClSimpleHelp {
public:
  // Values gathered by a repeatable ClMultiVal wrapper, one per applied occurrence.
  using MultiValue = std::string;

  ClStringArg(const char* longName, char alias, bool separateAllowed, const char* parameterName, const char* help)
      : ClArgSinglePara(longName, alias, true, separateAllowed), ClSimpleHelp(parameterName, help) {}

  std::string Value() const { return value_; }
  void SetValue(const std::string& text) override { value_ = text; }
  bool SameValue(const ClOccurrence& occurrence) const override { return occurrence.parameter.text == value_; }
  void CollectValue(std::vector<MultiValue>& values) const { values.push_back(value_); }

private:
  std::string value_;
};

// The option that names command files; the owner finds and opens them.
class ClCommandFileArg : public ClStringArg {
public:
  // Larger command files are refused: a file such as /dev/zero would otherwise fill memory.
  static constexpr size_t kMaxFileSize = size_t(16) << 20;
  // Thrown by Open for a file larger than kMaxFileSize.
  struct TooLarge {};

  ClCommandFileArg(const char* longName, char alias, const char* parameterName, const char* help)
      : ClStringArg(longName, alias, true, parameterName, help) {}

  // An input stream on the named command file and its file identity, or null.
  virtual std::unique_ptr<std::istream> Open(const std::string& name, GeRcPtr<DiFile>& file) = 0;

  // Everything `stream` holds, read once, so that a pipe or FIFO gives its text only once;
  // throws TooLarge past kMaxFileSize.
  static std::string ReadAll(std::istream& stream);
};

class ClFuncArg : public ClStringArg {
public:
  using Callback = std::function<void(const std::string&)>;

  ClFuncArg(const char* longName, char alias, bool separateAllowed, const char* parameterName, const char* help,
            Callback callback)
      : ClStringArg(longName, alias, separateAllowed, parameterName, help), callback_(std::move(callback)) {}

  void SetValue(const std::string& text) override { callback_(text); }

private:
  Callback callback_;
};

class ClStringSetArg : public ClStringArg {
public:
  ClStringSetArg(const char* longName, char alias, const char* parameterName, const char* help, char separator)
      : ClStringArg(longName, alias, true, parameterName, help), separator_(separator) {}

  // Appends the pieces between separators, in order; empty pieces are skipped.
  void Items(std::vector<std::string>& items) const;
  void CollectValue(std::vector<MultiValue>& values) const { Items(values); }

private:
  char separator_;
};
