// Property trees through their message and back, their printout, and shortcut texts.
#include "driver/protocol/eclipse/DfPropertyTrees.h"
#include "driver/protocol/frontend/DfShortcuts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(PropertyTreesTest, ATreeSurvivesItsMessageInOrderAndPrintsIndented) {
  IfPropertyTree tree("find", "1");
  auto* options = new IfPropertyTree("options", "");
  options->AddChild(new IfPropertyTree("case", "true"));
  tree.AddChild(options);
  tree.AddChild(new IfPropertyTree("text", "main"));

  qdp::PropertyTree message;
  PropertyTreeToMessage(tree, message);
  EXPECT_EQ(message.ShortDebugString(),
            "name: \"find\" value: \"1\" children { name: \"options\" value: \"\" children { name: \"case\" value: "
            "\"true\" } } children { name: \"text\" value: \"main\" }");

  IfPropertyTree back("stale", "x");
  back.AddChild(new IfPropertyTree("stale child", ""));
  PropertyTreeFromMessage(message, back);
  std::ostringstream printed;
  PrintPropertyTree(back, printed);
  EXPECT_EQ(printed.str(),
            "IfPropertyTree {\n"
            "name: find\n"
            "value: 1\n"
            "child\n"
            "{\n"
            "   name: options\n"
            "   value: \n"
            "   child\n"
            "   {\n"
            "      name: case\n"
            "      value: true\n"
            "   }\n"
            "}\n"
            "child\n"
            "{\n"
            "   name: text\n"
            "   value: main\n"
            "}\n"
            "}\n");
}

TEST(ShortcutsTest, KeysAreNamedByTheirScanCodeAndTheExtendedBit) {
  const std::pair<unsigned, const char*> keys[] = {
      {0x6E, "Num ."},  {0x0C, "Clear"},    {0x41, "A"},      {0x74, "F5"},       {0x21, "Page Up"},
      {0x2E, "Delete"}, {0x68, "Num 8"},    {0x6F, "Num /"},  {0x90, "Num Lock"}, {0x13, "Pause"},
      {0x03, "Break"},  {0x5D, "Application"}, {0xE8, ""},
  };
  for (auto [key, name] : keys) EXPECT_EQ(GetKeyName(key), name) << std::hex << key;
}

TEST(ShortcutsTest, ModifiersComeInTheOrderControlShiftAlt) {
  EXPECT_EQ(GetShortcutText(kShortcutControl | kShortcutShift, 0x74), "Ctrl+Shift+F5");
  EXPECT_EQ(GetShortcutText(kShortcutAlt | kShortcutShift | kShortcutControl, 0x2D), "Ctrl+Shift+Alt+Insert");
  EXPECT_EQ(GetShortcutText(0, 0x70), "F1");
}

}  // namespace
