// Sets of numbers and of chapter.rule pairs given as lists of numbers, ranges and exclusions
// ("1-5,~3", "5.3-6.1", "all"). A helper supplied by the option's owner knows the bounds
// used for the compact range text and the named words beyond "all".
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "compiler_core/diag/cmdline/ClIntervalSet.h"

class ClNumberRange {
 public:
  class TyHelper {
   public:
    virtual ~TyHelper() = default;
    // "all" enables everything; any other word is refused with std::invalid_argument.
    virtual void ParseWord(const std::string& word, ClNumberRange& set) const;
    // The bounds of the range text; the base has none and stops the run.
    virtual uint32_t First() const;
    virtual uint32_t Last() const;
  };
  static const TyHelper& BaseHelper();

  explicit ClNumberRange(const TyHelper& helper = BaseHelper()) : helper_(&helper) {}

  bool Contains(uint32_t n) const { return default_ != exceptions_.Contains(n); }
  void SetAll();
  void ClearAll();
  void Enable(uint32_t n) { Set(n, n, true); }
  void Disable(uint32_t n) { Set(n, n, false); }
  void EnableRange(uint32_t first, uint32_t last) { Set(first, last, true); }
  void DisableRange(uint32_t first, uint32_t last) { Set(first, last, false); }
  void EnableUpTo(uint32_t m) { Set(0, m, true); }
  void DisableUpTo(uint32_t m) { Set(0, m, false); }
  void EnableFrom(uint32_t a) { SetFrom(a, true); }
  void DisableFrom(uint32_t a) { SetFrom(a, false); }

  // Applies the items of the text in order; an error (std::invalid_argument) leaves the
  // items before it applied.
  void Parse(const std::string& text);
  // Ascending runs within the helper's bounds: "1-3 5 7 8".
  std::string RangeText() const;

 private:
  void Set(uint32_t first, uint32_t last, bool on);
  void SetFrom(uint32_t first, bool on);

  bool default_ = false;
  const TyHelper* helper_;
  ClIntervalSet exceptions_;
};

class ClNumberPairRange {
 public:
  class TyHelper {
   public:
    virtual ~TyHelper() = default;
    virtual void ParseWord(const std::string& word, ClNumberPairRange& set) const;
    virtual uint32_t FirstChapter() const;
    virtual uint32_t LastChapter() const;
    virtual uint32_t FirstRule(uint32_t chapter) const;
    virtual uint32_t LastRule(uint32_t chapter) const;
  };
  static const TyHelper& BaseHelper();

  explicit ClNumberPairRange(const TyHelper& helper = BaseHelper()) : helper_(&helper) {}

  bool Contains(uint32_t chapter, uint32_t rule) const;
  void SetAll();
  void ClearAll();
  void Enable(uint32_t chapter, uint32_t rule) { SetRules(chapter, rule, rule, true); }
  void Disable(uint32_t chapter, uint32_t rule) { SetRules(chapter, rule, rule, false); }
  void EnableChapter(uint32_t chapter) { SetChapters(chapter, chapter, true); }
  void DisableChapter(uint32_t chapter) { SetChapters(chapter, chapter, false); }
  void EnableRulesFrom(uint32_t chapter, uint32_t rule) { SetRules(chapter, rule, UINT32_MAX, true); }
  void DisableRulesFrom(uint32_t chapter, uint32_t rule) { SetRules(chapter, rule, UINT32_MAX, false); }
  void EnableRulesUpTo(uint32_t chapter, uint32_t rule) { SetRules(chapter, 0, rule, true); }
  void DisableRulesUpTo(uint32_t chapter, uint32_t rule) { SetRules(chapter, 0, rule, false); }
  void EnableChaptersFrom(uint32_t chapter) { SetChapters(chapter, UINT32_MAX, true); }
  void DisableChaptersFrom(uint32_t chapter) { SetChapters(chapter, UINT32_MAX, false); }
  void EnableChaptersUpTo(uint32_t chapter) { SetChapters(0, chapter, true); }
  void DisableChaptersUpTo(uint32_t chapter) { SetChapters(0, chapter, false); }

  void Parse(const std::string& text);
  // Runs may span chapters: chapter 3 complete, then 4.1 and 4.2 gives "3-4.2".
  std::string RangeText() const;

 private:
  void SetRules(uint32_t chapter, uint32_t first, uint32_t last, bool on);
  void SetChapters(uint32_t first, uint32_t last, bool on);

  const TyHelper* helper_;
  // The membership of the chapters without an entry of their own.
  ClNumberRange chapterDefaults_;
  std::map<uint32_t, ClNumberRange> chapters_;
};
