// A keyword option: its single parameter is one keyword of a fixed list, compared in lower
// case, and each keyword stands for a value. The usage lists the keywords one per line with
// the default marked.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "compiler_core/diag/cmdline/ClArg.h"
#include "compiler_core/stm8/data/TtSetup.h"

template <class T, int Unused>
class TtClMapperArg : public ClArgSinglePara {
 public:
  using Keyword = std::pair<const char*, T>;

  TtClMapperArg(const char* longName, const char* help, T defaultValue, std::initializer_list<Keyword> keywords,
                bool allowEmpty = true)
      : ClArgSinglePara(longName, 0, true, false),
        help_(help),
        default_(defaultValue),
        keywords_(keywords),
        value_(defaultValue),
        allowEmpty_(allowEmpty) {}

  T Value() const { return value_; }

  void SetValue(const std::string& text) override {
    if (text.empty() && allowEmpty_) {
      value_ = default_;
      return;
    }
    for (const Keyword& keyword : keywords_) {
      if (KeywordDiffers(text, keyword.first)) continue;
      value_ = keyword.second;
      return;
    }
    throw std::invalid_argument("illegal argument: " + text);
  }

  std::string Help() const override {
    size_t width = 0;
    for (const Keyword& keyword : keywords_) width = std::max(width, std::string(keyword.first).size());
    std::string help = help_;
    for (const Keyword& keyword : keywords_) {
      std::string name = keyword.first;
      help += "\n   " + name;
      // Only the marked line needs the padding; the others would end in blanks.
      if (keyword.second == default_) help += std::string(width - name.size(), ' ') + " (default)";
    }
    return help;
  }

 private:
  std::string help_;
  T default_;
  std::vector<Keyword> keywords_;
  T value_;
  bool allowEmpty_;
};
