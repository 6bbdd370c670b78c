// The target's own pragmas become pragma kinds of the front end: object pragmas bound to the
// next declaration (with or without expressions), immediate pragmas handed to the observer of
// their name; names of the front end's pragmas and a full table are refused.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaTargetPragmas.h"

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetDescription.h"
#include "tests/compiler_core/parser/tqf/pragma/PragmaFixture.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TargetPragmas : public Pragmas {
protected:
  // What the console printed when `action` stopped the compiler.
  std::string Stop(const std::function<void()>& action) {
    EXPECT_THROW(action(), MsConsoleException);
    return FoldedText(TakePrinted());
  }
};

class Recorder final : public PaTargetPragmaObserver {
public:
  void Observe(const char* name, const char* text, const DiSourceRange&) override {
    seen += std::string(name) + ":" + text;
  }
  std::string seen;
};

TEST_F(TargetPragmas, ObjectAndImmediatePragmasBecomeKinds) {
  PaTargetDescription description;
  description.objectPragmas = {{"place_it", 0, 0}, {"weigh", 1, 0}, {"weigh_all", 2, 0}};
  description.immediatePragmas = {{"now", 3, 0}, {"unobserved", 4, 0}};
  PaRegisterTargetPragmas(description, false);
  EXPECT_STREQ(pragma_kind_names[74], "place_it");
  EXPECT_EQ(pragma_descriptions[74]->binding, pb_next_construct);
  EXPECT_EQ(pragma_descriptions[74]->handler, nullptr);  // recorded in the IL, read by the back end
  EXPECT_NE(pragma_descriptions[75]->handler, nullptr);  // its expressions are scanned
  EXPECT_FALSE(pragma_descriptions[75]->expression_list);
  EXPECT_TRUE(pragma_descriptions[76]->expression_list);
  EXPECT_EQ(pragma_descriptions[77]->binding, pb_at_directive);

  Recorder recorder;
  pa_add_target_pragma_observer("now", &recorder);
  pragma_descriptions[77]->handler(TextPragma(77, 2, "= 5"), nullptr, nullptr);
  EXPECT_EQ(recorder.seen, "now:= 5");
  EXPECT_NE(Stop([&] { pragma_descriptions[78]->handler(TextPragma(78, 3, ""), nullptr, nullptr); })
                .find("[PaHandleTargetImmediatePragma]: Missing observer for #pragma unobserved"),
            std::string::npos);
}

TEST_F(TargetPragmas, NamesOfTheFrontEndsPragmasNeedAnOverride) {
  PaTargetDescription taken;
  taken.objectPragmas = {{"location", 0, 0}};
  EXPECT_NE(Stop([&] { PaRegisterTargetPragmas(taken, false); }).find("#pragma location already exists"),
            std::string::npos);
  PaTargetDescription overriding;
  overriding.immediatePragmas = {{"location", 0, 1}};
  PaRegisterTargetPragmas(overriding, false);
  EXPECT_STREQ(pragma_kind_names[74], "location");
}

TEST_F(TargetPragmas, TheTableHoldsTenTargetPragmas) {
  PaTargetDescription many;
  for (int i = 0; i < 11; ++i) many.objectPragmas.push_back({"object_" + std::to_string(i), 0, 0});
  EXPECT_NE(Stop([&] { PaRegisterTargetPragmas(many, false); })
                .find("[PaInit -- Initialize]: Too many object pragmas entered"),
            std::string::npos);
  PaTargetDescription immediate;
  immediate.immediatePragmas = {{"one_more", 0, 0}};
  EXPECT_NE(Stop([&] { PaRegisterTargetPragmas(immediate, false); })
                .find("[PaInit -- Initialize]: Too many target pragmas entered"),
            std::string::npos);
}

}  // namespace
