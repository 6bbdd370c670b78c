// MISRA C rule suites: each turns its option's value into whether a front-end check is
// active, the rule reference appended to the check's message, the rule lists printed at
// start-up and the rows of the list-file header. The collection owns the suites and is the
// only thing the front end asks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClGroupParser;
class ListingHeaderStyle;
class CfmSuiteCollection;

class CfmSuite {
 public:
  virtual ~CfmSuite() = default;
  virtual void DefineOptions(ClGroupParser&) {}
  virtual void AfterOptions() {}
  virtual bool IsEnabled() { return false; }
  virtual bool IsRuleActive(int32_t) { return false; }
  virtual std::string EnabledRulesText() { return {}; }
  virtual void AddListingRows(ListingHeaderStyle&) {}
  virtual std::string RuleText(int32_t) { return {}; }
  virtual void SetCollection(CfmSuiteCollection* collection) { collection_ = collection; }
  virtual bool IsMisraC1998() { return false; }
  virtual bool IsMisraC2004() { return false; }

 protected:
  CfmSuiteCollection* collection_ = nullptr;
};

class CfmSuiteCollection {
 public:
  // The front end's checks are numbered 0 to 143.
  static constexpr int32_t kCheckCount = 144;

  virtual ~CfmSuiteCollection() = default;
  virtual bool IsCheckImplemented(int32_t check) const = 0;

  // A null suite is not added.
  void AddSuite(std::unique_ptr<CfmSuite> suite);
  void DefineOptions(ClGroupParser& group);
  void AfterOptions();
  bool IsRuleActive(int32_t check);
  std::string RuleText(int32_t check);
  std::string EnabledRulesText();
  void AddListingRows(ListingHeaderStyle& style);
  bool IsMisraC1998Enabled();
  bool IsMisraC2004Enabled();

 private:
  std::vector<std::unique_ptr<CfmSuite>> suites_;
};

// Which suites a target offers: bit 1 an error for the old option "misrac", bit 2 a MISRA C:1998
// suite under "misrac", bit 4 one under "misrac1998", bit 8 a MISRA C:2004 suite. Without a
// suite byte the configuration means 2.
struct CfmSuiteConfiguration {
  std::optional<uint8_t> suites;
};

// Once per collection; bits 1 and 2 together stop the run ("Incorrect misra C setup").
void InstallMisraSuites(CfmSuiteCollection& collection, CfmSuiteConfiguration configuration);
