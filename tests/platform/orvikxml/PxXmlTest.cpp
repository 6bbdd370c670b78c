// The XML stand-in: loading, walking elements by name, values and attributes,
// what it refuses (malformed files, external entities, entity bombs), and trees
// built, copied and saved; libxml2 loaded only with the first document.
#include "platform/orvikxml/PxXmlFileLoader.h"
#include "platform/orvikxml/PxXmlTree.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace {

// Writes small documents to temporary files, loads them through PxXmlFileLoader and walks the
// result as PxXmlNode values; a missing node tests false. Trees built with PxXmlTree go the other
// way, out to a file and back through the loader. LibXml2Loaded asks dlopen with RTLD_NOLOAD,
// which gives a handle only if the library is already mapped and so never loads it; that handle
// still counts as a reference, so it is closed again. The answer covers the whole process, so the
// load test depends on running before anything that parses.
bool LibXml2Loaded() {
  void* handle = dlopen("libxml2.so.2", RTLD_NOLOAD | RTLD_LAZY);
  if (handle)
    dlclose(handle);
  return handle != nullptr;
}

// Before the file's other tests, which load it: a process that reads no XML never maps
// libxml2 and the Unicode libraries behind it.
TEST(PxXmlLoadTest, LibXml2ComesWithTheFirstDocument) {
  ASSERT_FALSE(LibXml2Loaded());
  PxXmlFileLoader loader;
  // An attempt to load is enough to bring the library in, even when the file does not exist.
  EXPECT_FALSE(loader.Load(testing::TempDir() + "pxxml_no_such_file.xml"));
  EXPECT_TRUE(LibXml2Loaded());
  PxXmlTree tree;
  const PxXmlNode root = tree.CreateRoot("root");
  EXPECT_EQ("root", root.Name());
}

// Gives each test files of its own and removes them afterwards.
class PxXmlTest : public testing::Test {
protected:
  std::string Write(const std::string& text) {
    // The process id keeps test processes running side by side apart, and the count separates the
    // files of one test: process 4711 gets pxxml_4711_0.xml, then pxxml_4711_1.xml.
    const std::string path = testing::TempDir() + "pxxml_" + std::to_string(getpid()) + "_" +
                             std::to_string(files_.size()) + ".xml";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& path : files_) std::remove(path.c_str());
  }

  std::vector<std::string> files_;
};

TEST_F(PxXmlTest, WalksElementsByName) {
  PxXmlFileLoader loader;
  ASSERT_TRUE(loader.Load(Write(R"(<?xml version="1.0"?>
<device>
  <name> STM8 </name>
  <empty/>
  <!-- a comment between elements -->
  <peripheral derivedFrom="TIM1"><name>TIM2</name></peripheral>
  <other/>
  <peripheral><name>TIM3<sub>x</sub></name></peripheral>
</device>)")));
  const PxXmlNode root = loader.RootElement();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.Name(), "device");
  std::string text;
  EXPECT_TRUE(root.GetValue("name", text));
  // The blanks around the name are kept; GetValue does not trim.
  EXPECT_EQ(text, " STM8 ");
  EXPECT_TRUE(root.GetValue("empty", text));
  EXPECT_EQ(text, "");
  // A preset text shows that a failed lookup leaves its output untouched.
  text = "kept";
  EXPECT_FALSE(root.GetValue("missing", text));
  EXPECT_EQ(text, "kept");

  std::vector<std::string> names;
  // The search by name passes over the element "other" in between, and the missing node after the
  // last match ends the loop.
  for (PxXmlNode p = root.FirstChild("peripheral"); p; p = p.NextSibling("peripheral")) {
    p.GetValue("name", text);
    names.push_back(text);
  }
  // A value joins the text of nested elements: "TIM3" and the "x" inside sub give "TIM3x".
  EXPECT_EQ(names, (std::vector<std::string>{"TIM2", "TIM3x"}));

  const PxXmlNode first = root.GetChild("peripheral");
  EXPECT_TRUE(first.GetAttribute("derivedFrom", text));
  EXPECT_EQ(text, "TIM1");
  text = "kept";
  EXPECT_FALSE(first.NextSibling("peripheral").GetAttribute("derivedFrom", text));
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(root.FirstChild("missing"));
  // A default-made node answers with a missing node or an empty name, so chained lookups need no
  // check at each step.
  EXPECT_FALSE(PxXmlNode().FirstChild("name"));
  EXPECT_EQ(PxXmlNode().Name(), "");
}

TEST_F(PxXmlTest, BackslashesSeparateLikeSlashes) {
  const std::string path = Write("<device/>");
  std::string windows = path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  PxXmlFileLoader loader;
  EXPECT_TRUE(loader.Load(windows));
  EXPECT_EQ(loader.RootElement().Name(), "device");
}

TEST_F(PxXmlTest, RefusesWhatIsNotWellFormed) {
  PxXmlFileLoader loader;
  ASSERT_TRUE(loader.Load(Write("<device/>")));
  EXPECT_FALSE(loader.Load(Write("<device><name>x</device>")));
  EXPECT_FALSE(loader.RootElement());  // the earlier tree is gone
  EXPECT_FALSE(loader.Load(Write("")));
  EXPECT_FALSE(loader.Load(testing::TempDir() + "pxxml_no_such_file.xml"));
}

// Bytes that do not fit the declared encoding made libxml2 print to standard error, on the
// loading thread and on others, though the stand-in reports through Load alone.
TEST_F(PxXmlTest, BytesOutsideTheDeclaredEncodingAreRefusedQuietly) {
  const std::string path = Write("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><a>\x1b$B\xff\xff</a>");
  // The capture starts before the loader is made, so output from its construction would count too.
  testing::internal::CaptureStderr();
  PxXmlFileLoader loader;
  const bool loadedHere = loader.Load(path);
  // Starts as true so that only a load that really ran and failed can turn it false.
  bool loadedElsewhere = true;
  // Joined before the capture is read, so whatever this thread prints is included.
  std::thread([&] { loadedElsewhere = PxXmlFileLoader().Load(path); }).join();
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_FALSE(loadedHere);
  EXPECT_FALSE(loadedElsewhere);
}

// Entities are refused whatever they hold: a file outside, a nest of
// references, or one plain text referenced many times. A document type without
// entities is harmless.
TEST_F(PxXmlTest, RefusesDocumentsThatDeclareEntities) {
  const std::string secret = Write("secret");
  // Each level names the one below ten times, so e9 would expand to a thousand million copies of
  // "lol", about 3 GB.
  std::string bomb = "<!DOCTYPE d [\n<!ENTITY e0 \"lol\">\n";
  for (int i = 1; i < 10; ++i) {
    bomb += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
    bomb += "\">\n";
  }
  bomb += "]>\n<device><name>&e9;</name></device>";
  // The 50,000 characters referenced 5,000 times would make 250 million without any nesting. The
  // last two entities are never referenced: declaring one is enough for refusal.
  const std::string refused[] = {
      "<!DOCTYPE d [<!ENTITY x SYSTEM \"file://" + secret + "\">]>\n<device><name>a&x;b</name></device>",
      bomb,
      "<!DOCTYPE d [<!ENTITY big \"" + std::string(50000, 'a') + "\">]>\n<device><name>" +
          [] { std::string refs; for (int i = 0; i < 5000; ++i) refs += "&big;"; return refs; }() +
          "</name></device>",
      "<!DOCTYPE d [<!ENTITY unused \"u\">]>\n<device/>",
      "<!DOCTYPE d [<!ENTITY % p \"u\">]>\n<device/>",
  };
  PxXmlFileLoader loader;
  for (const std::string& document : refused) {
    // Only the start of the document goes into the failure message, as some of them are very long.
    EXPECT_FALSE(loader.Load(Write("<?xml version=\"1.0\"?>\n" + document))) << document.substr(0, 80);
    EXPECT_FALSE(loader.RootElement());
  }
  // The predefined &amp; needs no declaration, so it still works where declared entities are
  // refused.
  ASSERT_TRUE(loader.Load(Write("<?xml version=\"1.0\"?>\n<!DOCTYPE device [<!ELEMENT device ANY>]>\n"
                                "<device><name>a&amp;b</name></device>")));
  std::string text;
  loader.RootElement().GetValue("name", text);
  EXPECT_EQ(text, "a&b");
}

TEST_F(PxXmlTest, BuiltTreesSaveAndReadBackWithCopiesThatOutliveTheirSource) {
  PxXmlTree copy;
  {
    // The source dies with this block, so the checks after it read the copy alone.
    PxXmlFileLoader source;
    ASSERT_TRUE(source.Load(Write("<unit><private><rate hz=\"8\">fast</rate><x/></private></unit>")));
    copy.CopyRoot(source.RootElement().GetChild("private"));
  }
  ASSERT_TRUE(copy.RootElement());
  EXPECT_EQ(copy.RootElement().Name(), "private");

  PxXmlTree tree;
  const PxXmlNode root = tree.CreateRoot("config");
  // Holds markup characters, which come back unchanged only if saving escapes them.
  root.AddValue("item", "a<b & \"c\"");
  root.AddValue("item", "");
  const PxXmlNode group = root.AddChild("group");
  group.AddCopy(copy.RootElement());
  // Taking the path from Write puts it on the list of files to remove; Save then overwrites the
  // empty file.
  const std::string path = Write("");
  ASSERT_TRUE(tree.Save(path));

  PxXmlFileLoader loader;
  ASSERT_TRUE(loader.Load(path));
  // The entry already there shows that GetMultiValue appends, and the empty item shows that it
  // skips no element without text.
  std::vector<std::string> items{"kept"};
  EXPECT_TRUE(loader.RootElement().GetMultiValue("item", items));
  EXPECT_EQ(items, (std::vector<std::string>{"kept", "a<b & \"c\"", ""}));
  EXPECT_FALSE(loader.RootElement().GetMultiValue("none", items));
  const PxXmlNode rate = loader.RootElement().GetChild("group").GetChild("private").GetChild("rate");
  std::string text;
  ASSERT_TRUE(rate.GetAttribute("hz", text));
  EXPECT_EQ(text, "8");
  EXPECT_TRUE(loader.RootElement().GetChild("group").GetChild("private").GetValue("rate", text));
  EXPECT_EQ(text, "fast");

  EXPECT_FALSE(tree.Save(""));
  EXPECT_FALSE(PxXmlTree().Save(path)) << "an empty tree has nothing to write";
  EXPECT_FALSE(PxXmlNode().AddChild("x"));
  // Copying from a missing node fails and also drops the tree held before, as a failed Load does.
  EXPECT_FALSE(copy.CopyRoot(PxXmlNode()));
  EXPECT_FALSE(copy.RootElement());
}

}  // namespace
