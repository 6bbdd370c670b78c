// Command-line splitting. Only the blank separates arguments. A quote that opens
// an argument is dropped with its closing quote; a quoted part inside a started
// argument keeps its quotes. Inside quotes a backslash escapes a quote or a
// backslash and is kept before any other character.
#include "driver/framework/util/GeStrings.h"

namespace {

enum class State {
  Between,          // between arguments or in an unquoted argument
  Quoted,           // in an argument that began with a quote
  QuotedEscape,     // the same, after a backslash
  InnerQuoted,      // in a quoted part of a started argument
  InnerQuotedEscape,
};

class ArgumentSplitter {
public:
  explicit ArgumentSplitter(std::vector<std::string>& arguments) : arguments_(arguments) {}

  void Feed(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      switch (state_) {
        case State::Between: Between(c); break;
        case State::Quoted:
          if (c == '"') {
            // A backslash right after the closing quote stays in the argument.
            if (i + 1 < line.size() && line[i + 1] == '\\') {
              current_ += '\\';
              ++i;
            }
            state_ = State::Between;
          } else if (c == '\\') {
            state_ = State::QuotedEscape;
          } else {
            current_ += c;
          }
          break;
        case State::InnerQuoted:
          if (c == '\\') {
            state_ = State::InnerQuotedEscape;
          } else {
            current_ += c;
            if (c == '"') state_ = State::Between;
          }
          break;
        case State::QuotedEscape: Escaped(c, State::Quoted); break;
        case State::InnerQuotedEscape: Escaped(c, State::InnerQuoted); break;
      }
    }
  }

  void Finish() {
    // A backslash that escapes nothing stays.
    if (state_ == State::QuotedEscape || state_ == State::InnerQuotedEscape) current_ += '\\';
    if (started_) arguments_.push_back(current_);
  }

private:
  void Between(char c) {
    if (c == ' ') {
      if (!started_) return;
      arguments_.push_back(current_);
      current_.clear();
      started_ = false;
      return;
    }
    if (c == '"') {
      if (started_) {
        current_ += c;
        state_ = State::InnerQuoted;
        return;
      }
      started_ = true;
      state_ = State::Quoted;
      return;
    }
    started_ = true;
    current_ += c;
  }

  // After a backslash in quotes: a quote or backslash stands for itself, anything
  // else keeps the backslash before it.
  void Escaped(char c, State back) {
    if (c != '"' && c != '\\') current_ += '\\';
    current_ += c;
    state_ = back;
  }

  std::vector<std::string>& arguments_;
  State state_ = State::Between;
  bool started_ = false;
  std::string current_;
};

}  // namespace

int GeSplitArgs(const std::string& commandLine, std::vector<std::string>& arguments) {
  ArgumentSplitter splitter(arguments);
  splitter.Feed(commandLine);
  splitter.Finish();
  return static_cast<int>(arguments.size());
}
