// The range-list syntax: the lexer, the items and their application to the two kinds of set,
// and the compact range text.
#include "compiler_core/diag/cmdline/ClNumberRange.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "compiler_core/util/FatalGeneralError.h"

namespace {

enum class TokenKind { kNumber, kWord, kTilde, kMinus, kComma, kDot, kOther, kEnd };

struct Token {
  TokenKind kind;
  std::string text;
};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::vector<Token> Lex(const std::string& text) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    char c = text[i];
    if (IsDigit(c)) {
      while (i < text.size() && IsDigit(text[i])) ++i;
      tokens.push_back({TokenKind::kNumber, text.substr(start, i - start)});
      continue;
    }
    if (IsAlnum(c)) {
      while (i < text.size() && IsAlnum(text[i])) ++i;
      tokens.push_back({TokenKind::kWord, text.substr(start, i - start)});
      continue;
    }
    ++i;
    TokenKind kind = c == '~'   ? TokenKind::kTilde
                     : c == '-' ? TokenKind::kMinus
                     : c == ',' ? TokenKind::kComma
                     : c == '.' ? TokenKind::kDot
                                : TokenKind::kOther;
    tokens.push_back({kind, std::string(1, c)});
  }
  tokens.push_back({TokenKind::kEnd, {}});
  return tokens;
}

// Digit strings beyond 32 bits read as the largest number.
uint32_t ToNumber(const std::string& digits) {
  unsigned long long value = std::strtoull(digits.c_str(), nullptr, 10);
  return value > UINT32_MAX ? UINT32_MAX : uint32_t(value);
}

// One end of a range, or a single value: a number, or in pair mode a chapter.rule.
struct Value {
  uint32_t first;
  std::optional<uint32_t> rule;
};

struct Item {
  enum Kind { kWord, kSingle, kRange, kUnknown } kind;
  bool exclusion = false;
  std::string word;
  std::optional<Value> low, high;  // absent ends of a range are open
};

class ItemReader {
 public:
  ItemReader(const std::string& text, bool pairMode) : tokens_(Lex(text)), pairMode_(pairMode) {}

  bool AtEnd() const { return Peek().kind == TokenKind::kEnd; }

  Item Next() {
    Item item;
    if (Peek().kind == TokenKind::kComma) ++position_;
    if (Peek().kind == TokenKind::kTilde) {
      item.exclusion = true;
      ++position_;
    }
    const Token& token = Peek();
    if (token.kind == TokenKind::kWord) {
      item.kind = Item::kWord;
      item.word = token.text;
      ++position_;
      return item;
    }
    if (token.kind == TokenKind::kNumber) {
      item.low = ReadValue();
      if (Peek().kind != TokenKind::kMinus) {
        item.kind = Item::kSingle;
        return item;
      }
      ++position_;
      item.kind = Item::kRange;
      if (Peek().kind == TokenKind::kNumber) item.high = ReadValue();
      return item;
    }
    if (token.kind == TokenKind::kMinus) {
      ++position_;
      item.kind = Item::kRange;
      if (Peek().kind == TokenKind::kNumber) item.high = ReadValue();
      return item;
    }
    item.kind = Item::kUnknown;
    return item;
  }

 private:
  const Token& Peek() const { return tokens_[position_]; }

  Value ReadValue() {
    Value value{ToNumber(Peek().text), std::nullopt};
    ++position_;
    if (!pairMode_ || Peek().kind != TokenKind::kDot) return value;
    ++position_;
    if (Peek().kind != TokenKind::kNumber) throw std::invalid_argument("Missing number after dot");
    value.rule = ToNumber(Peek().text);
    ++position_;
    return value;
  }

  std::vector<Token> tokens_;
  size_t position_ = 0;
  bool pairMode_;
};

// Builds "a b-c d" from the members met in ascending order.
class RunBuilder {
 public:
  void Add(const std::string& item) {
    if (count_ == 0) {
      if (!text_.empty()) text_ += ' ';
      text_ += item;
    }
    ++count_;
    last_ = item;
  }
  void Flush() {
    if (count_ == 2) text_ += ' ' + last_;
    if (count_ > 2) text_ += '-' + last_;
    count_ = 0;
  }
  std::string Text() {
    Flush();
    return text_;
  }

 private:
  int count_ = 0;
  std::string text_;
  std::string last_;
};

const char kUnknownItem[] = "Unknown item type in range option";

// A text without items sets everything; otherwise each item is applied in order.
template <class SetAll, class Apply>
void ForEachItem(const std::string& text, bool pairMode, SetAll setAll, Apply apply) {
  ItemReader reader(text, pairMode);
  if (reader.AtEnd()) {
    setAll();
    return;
  }
  while (!reader.AtEnd()) apply(reader.Next());
}

}  // namespace

void ClNumberRange::TyHelper::ParseWord(const std::string& word, ClNumberRange& set) const {
  if (word != "all") throw std::invalid_argument("Unknown argument '" + word + "'");
  set.SetAll();
}

uint32_t ClNumberRange::TyHelper::First() const { FatalGeneralError("Override this."); }
uint32_t ClNumberRange::TyHelper::Last() const { FatalGeneralError("Override this."); }

const ClNumberRange::TyHelper& ClNumberRange::BaseHelper() {
  static const TyHelper helper;
  return helper;
}

void ClNumberRange::SetAll() {
  default_ = true;
  exceptions_.Clear();
}

void ClNumberRange::ClearAll() {
  default_ = false;
  exceptions_.Clear();
}

void ClNumberRange::Set(uint32_t first, uint32_t last, bool on) {
  if (on == default_)
    exceptions_.Erase(first, last);
  else
    exceptions_.Insert(first, last);
}

void ClNumberRange::SetFrom(uint32_t first, bool on) {
  if (on != default_ && first > 0) {
    // Flipping the default keeps the numbers below `first` by flipping their exceptions.
    default_ = on;
    exceptions_.Complement(0, first - 1);
  }
  default_ = on;
  exceptions_.EraseFrom(first);
}

void ClNumberRange::Parse(const std::string& text) {
  ForEachItem(
      text, false, [this] { SetAll(); },
      [this](const Item& item) {
        bool on = !item.exclusion;
        switch (item.kind) {
          case Item::kWord:
            if (item.exclusion) throw std::invalid_argument("'~' can only be applied to number or range.");
            helper_->ParseWord(item.word, *this);
            break;
          case Item::kSingle:
            Set(item.low->first, item.low->first, on);
            break;
          case Item::kRange:
            if (item.low && item.high)
              Set(item.low->first, item.high->first, on);
            else if (item.low)
              SetFrom(item.low->first, on);
            else if (item.high)
              Set(0, item.high->first, on);
            break;
          case Item::kUnknown:
            throw std::invalid_argument(kUnknownItem);
        }
      });
}

std::string ClNumberRange::RangeText() const {
  RunBuilder runs;
  uint32_t last = helper_->Last();
  for (uint32_t n = helper_->First(); n <= last; ++n) {
    if (Contains(n))
      runs.Add(std::to_string(n));
    else
      runs.Flush();
    if (n == UINT32_MAX) break;
  }
  return runs.Text();
}

void ClNumberPairRange::TyHelper::ParseWord(const std::string& word, ClNumberPairRange& set) const {
  if (word != "all") throw std::invalid_argument("Unknown argument '" + word + "'");
  set.SetAll();
}

uint32_t ClNumberPairRange::TyHelper::FirstChapter() const { FatalGeneralError("Override this."); }
uint32_t ClNumberPairRange::TyHelper::LastChapter() const { FatalGeneralError("Override this."); }
uint32_t ClNumberPairRange::TyHelper::FirstRule(uint32_t) const { FatalGeneralError("Override this."); }
uint32_t ClNumberPairRange::TyHelper::LastRule(uint32_t) const { FatalGeneralError("Override this."); }

const ClNumberPairRange::TyHelper& ClNumberPairRange::BaseHelper() {
  static const TyHelper helper;
  return helper;
}

bool ClNumberPairRange::Contains(uint32_t chapter, uint32_t rule) const {
  auto entry = chapters_.find(chapter);
  if (entry == chapters_.end()) return chapterDefaults_.Contains(chapter);
  return entry->second.Contains(rule);
}

void ClNumberPairRange::SetAll() {
  chapterDefaults_.SetAll();
  chapters_.clear();
}

void ClNumberPairRange::ClearAll() {
  chapterDefaults_.ClearAll();
  chapters_.clear();
}

void ClNumberPairRange::SetRules(uint32_t chapter, uint32_t first, uint32_t last, bool on) {
  auto entry = chapters_.find(chapter);
  if (entry == chapters_.end()) {
    // A chapter that already has the wanted state throughout needs no entry.
    if (chapterDefaults_.Contains(chapter) == on) return;
    ClNumberRange rules;
    if (!on) rules.SetAll();
    entry = chapters_.emplace(chapter, rules).first;
  }
  if (on)
    entry->second.EnableRange(first, last);
  else
    entry->second.DisableRange(first, last);
}

void ClNumberPairRange::SetChapters(uint32_t first, uint32_t last, bool on) {
  if (last < first) return;
  chapters_.erase(chapters_.lower_bound(first), last == UINT32_MAX ? chapters_.end() : chapters_.upper_bound(last));
  if (last == UINT32_MAX) {
    if (on)
      chapterDefaults_.EnableFrom(first);
    else
      chapterDefaults_.DisableFrom(first);
    return;
  }
  if (on)
    chapterDefaults_.EnableRange(first, last);
  else
    chapterDefaults_.DisableRange(first, last);
}

void ClNumberPairRange::Parse(const std::string& text) {
  ForEachItem(
      text, true, [this] { SetAll(); },
      [this](const Item& item) {
        bool on = !item.exclusion;
        switch (item.kind) {
          case Item::kWord:
            if (item.exclusion) throw std::invalid_argument("'~' can only be applied to value or range.");
            helper_->ParseWord(item.word, *this);
            break;
          case Item::kSingle:
            if (item.low->rule)
              SetRules(item.low->first, *item.low->rule, *item.low->rule, on);
            else
              SetChapters(item.low->first, item.low->first, on);
            break;
          case Item::kRange: {
            std::optional<Value> low = item.low, high = item.high;
            if (low && high && low->rule && high->rule && low->first == high->first) {
              if (*high->rule < *low->rule) throw std::invalid_argument("Range should be in low to high order");
              SetRules(low->first, *low->rule, *high->rule, on);
              break;
            }
            if (low && low->rule) {
              SetRules(low->first, *low->rule, UINT32_MAX, on);
              if (low->first == UINT32_MAX) break;
              low = Value{low->first + 1, std::nullopt};
            }
            if (high && high->rule) {
              SetRules(high->first, 0, *high->rule, on);
              if (high->first == 0) break;
              high = Value{high->first - 1, std::nullopt};
            }
            if (low && high)
              SetChapters(low->first, high->first, on);
            else if (low)
              SetChapters(low->first, UINT32_MAX, on);
            else if (high)
              SetChapters(0, high->first, on);
            break;
          }
          case Item::kUnknown:
            throw std::invalid_argument(kUnknownItem);
        }
      });
}

std::string ClNumberPairRange::RangeText() const {
  RunBuilder runs;
  for (uint32_t c = helper_->FirstChapter(), lastChapter = helper_->LastChapter(); c <= lastChapter; ++c) {
    uint32_t firstRule = helper_->FirstRule(c), lastRule = helper_->LastRule(c);
    bool whole = true;
    for (uint32_t r = firstRule; r <= lastRule && whole; ++r) whole = Contains(c, r);
    if (whole) {
      runs.Add(std::to_string(c));
      continue;
    }
    for (uint32_t r = firstRule; r <= lastRule; ++r) {
      if (Contains(c, r))
        runs.Add(std::to_string(c) + "." + std::to_string(r));
      else
        runs.Flush();
    }
  }
  return runs.Text();
}
