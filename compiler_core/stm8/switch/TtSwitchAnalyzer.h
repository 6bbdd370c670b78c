// The facts about a switch's case values that every switch generator needs: count, extremes
// and value range in signed or unsigned order, and walks over the cases one case at a time,
// one value at a time (the gaps going to the default) or one run of consecutive values with
// one target at a time.
#pragma once

#include <cstdint>
#include <vector>

class BeSwitchTable;
class EbkLabel;

class TtSwitchAnalyzer {
public:
  enum Style : int32_t { kPlain = 0, kPadded = 1, kRange = 2 };

  struct Case {
    uint64_t value;
    EbkLabel* label;
  };

  // The cases as the table lists them (ascending unsigned order expected), of a switch value
  // of `bits` bits.
  TtSwitchAnalyzer(const std::vector<Case>& cases, EbkLabel* defaultLabel, uint16_t typeCode, uint32_t bits);
  // The cases of a switch node's table; the type gives the width.
  static TtSwitchAnalyzer OfTable(const BeSwitchTable& table, uint16_t typeCode);

  class Iterator {
  public:
    void Advance();
    uint64_t Value() const;
    EbkLabel* Label() const;
    // The number of values the step covers: 1 but for the range walk.
    uint32_t Run() const;
    bool operator==(const Iterator& other) const;
    bool operator!=(const Iterator& other) const { return !(*this == other); }

  private:
    friend class TtSwitchAnalyzer;
    Iterator(const TtSwitchAnalyzer& analyzer, Style style, uint32_t start, uint32_t remaining);
    uint32_t RunAt() const;

    const TtSwitchAnalyzer* analyzer_;
    Style style_;
    uint32_t position_;
    uint32_t remaining_;
    uint64_t value_ = 0;
    uint32_t run_ = 1;
  };

  Iterator Begin(Style style) const;
  Iterator End(Style style) const;

  uint16_t TypeCode() const { return typeCode_; }
  uint32_t Width() const { return bits_; }
  uint32_t Count() const { return static_cast<uint32_t>(cases_.size()); }
  EbkLabel* DefaultLabel() const { return default_; }
  bool IsSigned() const { return signed_; }
  void SetSigned(bool isSigned) { signed_ = isSigned; }
  // By the current order; every extreme of a switch without cases is 2^63.
  uint64_t Minimum() const { return signed_ ? signedMin_ : unsignedMin_; }
  uint64_t Maximum() const { return signed_ ? signedMax_ : unsignedMax_; }
  uint64_t SignedMinimum() const { return signedMin_; }
  uint64_t SignedMaximum() const { return signedMax_; }
  uint64_t UnsignedMinimum() const { return unsignedMin_; }
  uint64_t UnsignedMaximum() const { return unsignedMax_; }
  // (maximum - minimum) within the width, plus one: 1 for no cases.
  uint64_t ValueRange() const { return ((Maximum() - Minimum()) & mask_) + 1; }
  // The smallest of 8, 16, 32, 64 and 128 bits that holds the width.
  uint32_t ContainerWidth() const;
  // Case i takes labels[i]; the last label is the default's. Labels redirected after the
  // choice reach the table this way.
  void ReplaceLabels(const std::vector<EbkLabel*>& labels);
  const std::vector<Case>& Cases() const { return cases_; }

private:
  bool TopBitSet(uint64_t value) const { return (value >> (bits_ - 1)) & 1; }

  std::vector<Case> cases_;
  EbkLabel* default_;
  uint16_t typeCode_;
  uint32_t bits_;
  uint64_t mask_;
  bool signed_ = false;
  uint64_t signedMin_, signedMax_, unsignedMin_, unsignedMax_;
};
