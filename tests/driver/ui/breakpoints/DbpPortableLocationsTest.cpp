// Saved locations: which base a source file is written from, what stays as it is, and
// that reading gives back the location that was saved.
#include "driver/framework/DkUle.h"
#include "driver/framework/SourcePosition.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbpPortableLocations.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/IdeFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A source location's text with its file name in normal form: the variable's folder is
// joined as it is written ("/work/app/../lib"), which names the same file.
std::string SameFile(const std::string& location) {
  const DkSourceUle source = MakeUle(location, false, 0).ToSourceUle();
  const SourcePosition position = source.GetSourcePosition();
  const std::string file = std::filesystem::path(position.GetFileName()).lexically_normal().string();
  return DkSourceUle(source, SourcePosition(file, position.GetLine(), position.GetColumn())).ToStringAlt();
}

class PortableLocationsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
  }
  IdeFolders ide;
};

TEST_F(PortableLocationsTest, ASourceFileIsWrittenFromTheNearerFolder) {
  const struct {
    const char* project;
    const char* toolkit;
    const char* location;
    const char* saved;
  } cases[] = {
      {"/work/app", "/opt/kit", "/work/app/src/main.c:12:5", "$PROJ_DIR$/src/main.c:12:5"},
      {"/work/app/", "/opt/kit", "/work/app/main.c:3", "$PROJ_DIR$/main.c:3"},
      {"/work/app", "/opt/kit", "/work/lib/uart.c:7", "$PROJ_DIR$/../lib/uart.c:7"},
      {"/work/app", "/opt/kit", "/opt/kit/inc/io.h:40", "$TOOLKIT_DIR$/inc/io.h:40"},
      // Equal scores keep the project form; the toolkit form never climbs out of its folder.
      {"/opt/kit", "/opt/kit", "/opt/kit/inc/io.h:40", "$PROJ_DIR$/inc/io.h:40"},
      {"/work/a/b/c", "/work/x", "/work/y/z.c:1", "$PROJ_DIR$/../../../y/z.c:1"},
      // An explicit size stays with the location.
      {"/work/app", "/opt/kit", "/work/app/main.c:3@2", "$PROJ_DIR$/main.c:3@2"},
      // Neither folder reaches a relative file name.
      {"/work/app", "/opt/kit", "program.c:18", "program.c:18"},
      // Not source locations: written byte for byte.
      {"/work/app", "/opt/kit", "Memory:0x8024", "Memory:0x8024"},
      {"/work/app", "/opt/kit", "&helper", "&helper"},
      {"/work/app", "/opt/kit", "nosuch((", "nosuch(("},
  };
  for (const auto& c : cases) {
    ide.folders = {{"$PROJ_DIR$", c.project}, {"$TOOLKIT_DIR$", c.toolkit}};
    const std::string saved = Dbp::MakeLocationPortable(c.location);
    EXPECT_EQ(saved, c.saved) << c.location;
    const std::string read = Dbp::ExpandPortableLocation(saved);
    if (std::string(c.saved).find('$') == std::string::npos)
      EXPECT_EQ(read, c.location) << "unchanged both ways";
    else
      EXPECT_EQ(SameFile(read), SameFile(c.location)) << c.location << " read back as " << read;
  }
}

TEST_F(PortableLocationsTest, WithoutTheFoldersEveryLocationStaysAbsolute) {
  EXPECT_EQ(Dbp::MakeLocationPortable("/work/app/main.c:3"), "/work/app/main.c:3");
  EXPECT_EQ(Dbp::ExpandPortableLocation("$PROJ_DIR$/main.c:3"), "$PROJ_DIR$/main.c:3")
      << "a variable nobody knows is kept, not dropped";
}

TEST_F(PortableLocationsTest, ADescriptorSavesThePortableFormAndLoadsTheAbsoluteOne) {
  ide.folders = {{"$PROJ_DIR$", "/work/app"}, {"$TOOLKIT_DIR$", "/opt/kit"}};
  Dbp::LocEtcWithSizeDescriptor saved;
  saved.location = "/work/app/main.c:9";
  saved.condition = "x == 1";
  IfPerOStream out;
  ASSERT_TRUE(saved.Save(out));
  IfPerIStream peek;
  ASSERT_TRUE(peek.Set(out.Get()));
  std::string written;
  peek >> written;
  EXPECT_EQ(written, "$PROJ_DIR$/main.c:9");

  ide.folders["$PROJ_DIR$"] = "/moved/app";
  IfPerIStream in;
  ASSERT_TRUE(in.Set(out.Get()));
  Dbp::LocEtcWithoutSizeDescriptor loaded;  // the two forms read each other
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(loaded.location, "/moved/app/main.c:9") << "the project moved with its breakpoints";
  EXPECT_EQ(loaded.condition, "x == 1");
}

}  // namespace
