// A repeatable group of string-set options, each standing for a key (such as a message
// level): records every occurrence of any member in command-line order and yields, after
// the check, the (key, item) pairs of all occurrences in that order.
#pragma once

#include "compiler_core/diag/cmdline/ClParser.h"

#include <stdexcept>
#include <utility>

template <class K, class T>
class ClMMultiVal : public ClParser {
public:
  ClMMultiVal& Add(K key, T& option) {
    members_.push_back({key, &option});
    return *this;
  }

  int Parse(const ClItem& item, const ClItem* next) override {
    for (size_t i = 0; i < members_.size(); ++i) {
      ClItem attached;
      int result = members_[i].option->Match(item, attached);
      if (result == ClArg::kNoMatch) continue;
      if (result == ClArg::kMatched) {
        recorded_.push_back({i, {item, attached, false}});
        return result;
      }
      if (!next) throw ClParser::ParseError("Option requires a separate parameter: " + item.text, item.range, {});
      recorded_.push_back({i, {item, *next, true}});
      return result;
    }
    return ClArg::kNoMatch;
  }

  bool Check() override {
    for (const auto& [index, occurrence] : recorded_) {
      T& option = *members_[index].option;
      try {
        option.Apply(occurrence);
      } catch (const std::invalid_argument& error) {
        throw ClArgParser::ParseError(occurrence, error.what());
      }
      option.MarkGiven();
      std::vector<std::string> items;
      option.CollectValue(items);
      for (std::string& text : items) pairs_.emplace_back(members_[index].key, std::move(text));
    }
    return !recorded_.empty();
  }

  std::string Description() const override {
    std::string text;
    for (const Member& member : members_) text += (text.empty() ? "" : "/") + member.option->Name();
    return text;
  }
  std::unique_ptr<ClParser> Clone() const override { return std::make_unique<ClMMultiVal>(*this); }
  void CollectArgs(std::vector<ClArg*>& args) const override {
    for (const Member& member : members_)
      if (!member.option->IsHidden()) args.push_back(member.option);
  }

  const std::vector<std::pair<K, std::string>>& Pairs() const { return pairs_; }

private:
  struct Member {
    K key;
    T* option;
  };
  std::vector<Member> members_;
  std::vector<std::pair<size_t, ClOccurrence>> recorded_;
  std::vector<std::pair<K, std::string>> pairs_;
};
