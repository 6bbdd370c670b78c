// The compiler's command line as a list of items: the program's arguments with the contents
// of command files and of the options environment variable spliced in. Items read from
// text carry ranges in the line's own line sequence, so errors can point into command files.
#pragma once

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/diag/cmdline/ClItem.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <vector>

class ClCommandFileArg;
class ClParser;

class ClLine {
public:
  // Deeper nesting is refused; a long chain of files would otherwise exhaust the stack.
  static constexpr size_t kMaxCommandFileNesting = 256;

  struct ErrorBase {
    ClItem option;
    ClItem parameter;
  };
  struct CommandFileNotFound : ErrorBase {};
  struct CommandFileRecursionError : ErrorBase {};
  // The file would be read inside kMaxCommandFileNesting command files.
  struct CommandFileNestingError : ErrorBase {};
  // The file holds more than ClCommandFileArg::kMaxFileSize bytes.
  struct CommandFileTooLargeError : ErrorBase {};
  struct ParaBeginsWithMinusError : ErrorBase {};
  // From the token's start (or the comment's "/") to the last character of the file.
  struct UnmatchedQuoteError {
    DiSourceRange range;
  };
  struct UnmatchedSlashStarError {
    DiSourceRange range;
  };
  // Items that look like options but that no option took.
  struct UnmatchedError {
    std::vector<ClItem> items;
  };

  // Arguments 1 to argc - 1, each with the empty range.
  ClLine(int argc, const char* const* argv, ClCommandFileArg* commandFileOption);
  ClLine(const ClLine&) = delete;
  ClLine& operator=(const ClLine&) = delete;

  // Reads the command files named through the option and splices their items in. Kept out
  // of the constructor, so that the line sequence the errors' ranges point into outlives them.
  void ExpandCommandFiles();
  // Appends the items of the variable's value, read like a command file, when it is set.
  void AddFromEnvironment(const char* variable);
  bool IsEmpty() const { return items_.empty(); }
  const std::vector<ClItem>& Items() const { return items_; }
  // The full paths of the command files read, in reading order.
  const std::vector<std::string>& CommandFiles() const { return commandFiles_; }
  const OgSourceLineSequence& LineSequence() const { return *sequence_; }

  // Offers every item to the root; `unmatched` receives the plain arguments (source names).
  void Parse(std::vector<ClItem>& unmatched, ClParser& root, bool allowUnknown);

private:
  class Expansion;

  std::vector<ClItem> items_;
  std::vector<std::string> commandFiles_;
  std::unique_ptr<OgSourceLineSequence> sequence_;
  ClCommandFileArg* commandFileOption_;
};

// "Available command line options:" and the usage entry of every option that is not hidden,
// sorted by name without regard to letter case.
void PrintUsage(const ClParser& root, std::ostream& stream);
