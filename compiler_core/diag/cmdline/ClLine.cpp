// Command-file expansion, the environment variable, the first phase of the parse and the
// usage listing. Command files are plain text: blanks separate items, double quotes keep
// blanks and newlines in an item, "/* */" and "//" are comments.
#include "compiler_core/diag/cmdline/ClLine.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/cmdline/ClParser.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/util/GeFreshBufHolder.h"
#include "compiler_core/util/GeTabTo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace {

bool LooksLikeOption(const std::string& text) { return text.size() > 1 && text[0] == '-'; }

// As many lines as reading the text line by line gives: a last line without a line feed counts.
uint32_t CountLines(const std::string& text) {
  auto lines = uint32_t(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// One expansion: the names of the command files being read and the builder of the line
// sequence, shared by the reading of nested files.
class ClLine::Expansion {
public:
  explicit Expansion(ClLine& line) : line_(line), builder_(*line.sequence_) {}

  // Reads the file named by `file` and inserts its items at `at`; answers how many.
  size_t ReadCommandFile(const ClItem& option, const ClItem& file, size_t at) {
    if (reading_.count(file.text)) throw CommandFileRecursionError{{option, file}};
    if (reading_.size() == kMaxCommandFileNesting) throw CommandFileNestingError{{option, file}};
    GeRcPtr<DiFile> difile;
    std::unique_ptr<std::istream> stream;
    try {
      stream = line_.commandFileOption_->Open(file.text, difile);
    } catch (const ClCommandFileArg::TooLarge&) {
      throw CommandFileTooLargeError{{option, file}};
    }
    if (!stream) throw CommandFileNotFound{{option, file}};
    reading_.insert(file.text);
    line_.commandFiles_.push_back(difile->Name());
    uint32_t includingLine = 0;
    uint32_t includingColumn = 0;
    if (!file.range.IsEmpty()) {
      includingLine = file.range.Start().LineNumber();
      includingColumn = file.range.Start().Column() + 1;
    }
    size_t count = ReadText(*stream, difile.Get(), includingLine, includingColumn, at);
    reading_.erase(file.text);
    return count;
  }

  size_t ReadText(std::istream& stream, DiFile* file, uint32_t includingLine, uint32_t includingColumn, size_t at) {
    // The sequence numbers a file's lines from its line count, so the text is counted first.
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    file->SetLineCount(CountLines(text));
    std::istringstream lines(std::move(text));
    builder_.EnterFile(includingLine, includingColumn, file);
    Reader reader(*this, lines, at);
    size_t count = reader.ReadTokens();
    builder_.LeaveFile();
    return count;
  }

private:
  // The tokens of one file, inserted at one point of the item list as they are read.
  class Reader {
  public:
    Reader(Expansion& expansion, std::istream& stream, size_t at) : x_(expansion), stream_(stream), at_(at) {}

    size_t ReadTokens() {
      for (int c = Get(); c != kEof; c = Get()) {
        if (c == ' ' || c == '\t' || c == '\r') {
          Finish(previousCharacter_);
          continue;
        }
        if (c == '\n') {
          Finish(previousCharacter_);
          NewLine();
          continue;
        }
        if (c == '"') {
          Begin();
          ReadQuoted();
          continue;
        }
        if (c == '/' && (stream_.peek() == '*' || stream_.peek() == '/')) {
          DiSourcePosition slash = last_;
          Finish(previousCharacter_);
          if (Get() == '*') {
            SkipBlockComment(slash);
          } else {
            while (stream_.peek() != '\n' && stream_.peek() != kEof) Get();
          }
          continue;
        }
        Begin();
        text_ += char(c);
      }
      Finish(last_);
      return count_;
    }

  private:
    static constexpr int kEof = std::char_traits<char>::eof();

    // Reads one character; last_ becomes its position.
    int Get() {
      int c = stream_.get();
      if (c == kEof) return c;
      previousCharacter_ = last_;
      ++column_;
      last_ = DiSourcePosition(x_.builder_.IndexOfLine(line_), column_, x_.line_.sequence_.get());
      return c;
    }

    void NewLine() {
      ++line_;
      column_ = 0;
    }

    void Begin() {
      if (started_) return;
      started_ = true;
      start_ = last_;
    }

    // Ends the token being read, whose last character lies at `end`.
    void Finish(const DiSourcePosition& end) {
      if (!started_) return;
      started_ = false;
      if (text_.empty()) return;  // an empty quoted part alone is no item
      ClItem token{std::move(text_), DiSourceRange(start_, end)};
      text_.clear();
      std::vector<ClItem>& items = x_.line_.items_;
      items.insert(items.begin() + std::ptrdiff_t(at_ + count_), token);
      ++count_;
      const ClCommandFileArg& option = *x_.line_.commandFileOption_;
      ClItem attached = token;
      if (option.Match(previous_, attached) == ClArg::kMatchedWithNext) {
        count_ += x_.ReadCommandFile(previous_, token, at_ + count_);
      } else if (option.Match(token, attached) == ClArg::kMatched) {
        count_ += x_.ReadCommandFile(token, attached, at_ + count_);
      }
      previous_ = token;
    }

    void ReadQuoted() {
      for (;;) {
        int c = Get();
        if (c == kEof) throw UnmatchedQuoteError{DiSourceRange(start_, last_)};
        if (c == '"') {
          if (stream_.peek() != '"') return;
          Get();
          text_ += '"';
          continue;
        }
        if (c == '\\') {
          int escaped = Get();
          if (escaped == kEof) throw UnmatchedQuoteError{DiSourceRange(start_, last_)};
          if (escaped != '"') text_ += '\\';
          text_ += char(escaped);
          continue;
        }
        text_ += char(c);  // blanks and newlines too; a newline here does not advance the line
      }
    }

    void SkipBlockComment(const DiSourcePosition& slash) {
      for (;;) {
        int c = Get();
        if (c == kEof) throw UnmatchedSlashStarError{DiSourceRange(slash, last_)};
        if (c == '\n') NewLine();
        if (c == '*' && stream_.peek() == '/') {
          Get();
          return;
        }
      }
    }

    Expansion& x_;
    std::istream& stream_;
    size_t at_;
    size_t count_ = 0;
    uint32_t line_ = 1;    // in the file read
    uint32_t column_ = 0;  // of the character read last; 1 for the first of a line
    DiSourcePosition last_;
    DiSourcePosition previousCharacter_;
    bool started_ = false;
    DiSourcePosition start_;
    std::string text_;
    ClItem previous_;  // the token before, in this file
  };

  ClLine& line_;
  OgSourceLineSequence::Builder builder_;
  std::set<std::string> reading_;
};

ClLine::ClLine(int argc, const char* const* argv, ClCommandFileArg* commandFileOption)
    : sequence_(std::make_unique<OgSourceLineSequence>()), commandFileOption_(commandFileOption) {
  for (int i = 1; i < argc; ++i) items_.push_back({argv[i], {}});
}

void ClLine::ExpandCommandFiles() {
  if (!commandFileOption_) return;
  Expansion expansion(*this);
  for (size_t i = 0; i < items_.size();) {
    ClItem attached;
    int match = commandFileOption_->Match(items_[i], attached);
    if (match == 0) {
      ++i;
      continue;
    }
    ClItem option = items_[i];
    ClItem file = attached;
    size_t at = i + 1;
    if (match == 2) {
      // Without a file name nothing is read; the parse reports the missing parameter.
      if (at == items_.size()) break;
      file = items_[at];
      ++at;
    }
    i = at + expansion.ReadCommandFile(option, file, at);
  }
}

void ClLine::AddFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value) return;
  Expansion expansion(*this);
  std::istringstream stream(value);
  GeRcPtr<DiFile> file(new DiFile(variable, 0, 1));
  file->SetText(value);
  expansion.ReadText(stream, file.Get(), 0, 0, items_.size());
}

void ClLine::Parse(std::vector<ClItem>& unmatched, ClParser& root, bool allowUnknown) {
  std::vector<ClItem> unknown;
  for (size_t i = 0; i < items_.size(); ++i) {
    const ClItem* next = i + 1 < items_.size() ? &items_[i + 1] : nullptr;
    switch (root.Parse(items_[i], next)) {
    case 0:
      if (!allowUnknown && LooksLikeOption(items_[i].text))
        unknown.push_back(items_[i]);
      else
        unmatched.push_back(items_[i]);
      break;
    case 1:
      break;
    case 2:
      if (LooksLikeOption(next->text) && next->text.compare(0, 3, "---") != 0)
        throw ParaBeginsWithMinusError{{items_[i], *next}};
      ++i;
      break;
    default:
      FatalGeneralError("Unknown ClArgPara");
    }
  }
  if (!unknown.empty()) throw UnmatchedError{std::move(unknown)};
}

void PrintUsage(const ClParser& root, std::ostream& stream) {
  GeFreshBufHolder columns(stream);
  stream << GeTabTo(0) << "Available command line options:\n";
  std::vector<ClArg*> args;
  root.CollectArgs(args);
  std::stable_sort(args.begin(), args.end(),
                   [](const ClArg* a, const ClArg* b) { return UpperCase(a->Name()) < UpperCase(b->Name()); });
  for (const ClArg* arg : args) stream << arg->UsageEntry() << '\n';
}
