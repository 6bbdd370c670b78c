// Global CSE over functions of the IR text form, with a CSE controller that records what it is
// offered and decides by the test's policy: keep every load, reject every load, or decide as
// the generic controller does.
#pragma once

#include "compiler_core/optimizer/entry/GoCseGroup.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/gcse/GoGcse.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"

#include <string>
#include <vector>

enum class CsePolicy { keep_all, reject_all, generic };

// What the recording controller saw, and how it decides; one run at a time.
struct CseRecord {
  CsePolicy policy = CsePolicy::keep_all;
  bool mergeConstants = false;
  // "value number: load count" per group when the controller decided.
  std::vector<std::string> groups;
  // The constants offered for merging, as "a~b" of their types and values.
  std::vector<std::string> offers;
  static CseRecord& Current() {
    static CseRecord record;
    return record;
  }
};

class RecordingCse final : public GoCseController {
public:
  using GoCseController::GoCseController;
  void Decide() override {
    CseRecord& record = CseRecord::Current();
    for (auto& [number, group] : Table().Groups())
      record.groups.push_back(std::to_string(number) + ": " + std::to_string(group->Loads().size()));
    if (record.policy == CsePolicy::generic) return GoCseController::Decide();
    if (record.policy == CsePolicy::keep_all) return;
    for (auto& [number, group] : Table().Groups()) {
      group->verdict = go_cse_rejected;
      for (GoDependentLoadCvm* load : group->Loads()) GoCseGroup::SetMask(load, 0);
    }
    GoGcseUndoRejected();
  }
  bool ConstantsEquivalent(GoCvmAdapter a, GoCvmAdapter b) override {
    CseRecord& record = CseRecord::Current();
    record.offers.push_back(Text(a) + "~" + Text(b));
    return record.mergeConstants;
  }

private:
  static std::string Text(GoCvmAdapter constant) {
    const PaType* type = constant.Type();
    return std::to_string(type->Size() * 8) + (type->IsSigned() ? "s" : "u") + ":" + std::to_string(constant.Constant(0));
  }
};

class RecordingTargetControl final : public GoTargetControl {
public:
  GoCseController* CreateCseController(GoCseTable* candidates, GoCseTable* addresses,
                                       GoTargetControlAdvanced& advanced) override {
    return new RecordingCse(candidates, addresses, advanced);
  }
};

class GcseFixture : public ValueNumberFixture {
protected:
  // The function keeps the settings object: only its control is replaced, and the function's
  // advanced control made again from it.
  GcseFixture() {
    GoMain::Instance().TargetSettings().SetTargetControl(new RecordingTargetControl);
    // Pointer additions are not rewritten for CSE, as on the STM8.
    GoMain::Instance().TargetSettings().DisableFlag(14);
    Use(go_goal_balanced, true);
    CseRecord::Current() = CseRecord{};
  }

  // The settings of the high level with the goal; code motion (flag 6) and global CSE itself
  // (flag 2) as asked.
  static void Use(int32_t goal, bool codeMotion, bool gcse = true) {
    GoFlagArray flags{};
    GoFlagFillAll(flags);
    if (!codeMotion) GoFlagClear(flags, 6);
    if (!gcse) GoFlagClear(flags, 2);
    GoOptimizeSettings settings;
    settings.Init(go_level_high, goal, flags);
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
  }
  // The function of `text` after a run of the pass.
  std::string Run(const std::string& text) {
    Build(text);
    GoGcse::Run(Shared());
    return Result();
  }
  static size_t Count(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
  }
};

// Text helpers: a two-armed branch on v3 whose arms hold `then` and `otherwise`.
inline std::string Diamond(const std::string& before, const std::string& then, const std::string& otherwise) {
  return "enter\n" + before + "jumpt L1 (eq int " + Load("int", 3) + " (const int 0))\njump L2\nlabel L2\n" + then +
         "jump L3\nlabel L1\n" + otherwise + "jump L3\nlabel L3\nleave 2\n";
}
inline std::string Product(int a, int b) { return "(mul int " + Load("int", a) + " " + Load("int", b) + ")"; }
