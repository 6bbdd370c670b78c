// The stream adaptors over a string stream: what reaches the stream's own buffer, and
// that installation and removal leave the stream as it was.
#include "compiler_core/util/GeBoxedOutputStreamAdaptor.h"
#include "compiler_core/util/GeFreshBuf.h"
#include "compiler_core/util/GeFreshBufHolder.h"
#include "compiler_core/util/GeFresh_ostrstream.h"
#include "compiler_core/util/GeInhibitingStreamAdaptor.h"
#include "compiler_core/util/GeLineBufStdout.h"
#include "compiler_core/util/GeNoLastNewlineStreamAdaptor.h"
#include "compiler_core/util/GePrefixStreamAdaptor.h"
#include "compiler_core/util/GeTabAlignStreamAdaptor.h"
#include "compiler_core/util/GeTabTo.h"
#include "compiler_core/util/GeWriteIndented.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The stream's current buffer: a string stream's own rdbuf() always names its string buffer.
std::streambuf* CurrentBuffer(const std::ios& stream) { return stream.rdbuf(); }

TEST(GeForwardingStreambufTest, InstallationAndRemovalKeepTheErrorStateAndTheBuffer) {
  std::ostringstream out;
  std::streambuf* original = CurrentBuffer(out);
  // Replacing a stream's buffer through rdbuf() clears its error state, so a failbit set
  // beforehand shows whether the adaptor restores it, both when it is installed and when it is
  // removed.
  out.setstate(std::ios::failbit);
  {
    GeForwardingStreambuf outer(out);
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(outer.Target(), original);
    {
      GePrefixStreamAdaptor inner(out, "> ");
      // An adaptor's target is the buffer that was current when it was built, so nested adaptors
      // form a chain: inner, outer, string buffer. They have to be removed in reverse order, which
      // the scopes ensure.
      EXPECT_EQ(inner.Target(), &outer);
    }
    EXPECT_EQ(CurrentBuffer(out), &outer);
  }
  EXPECT_EQ(CurrentBuffer(out), original);
  EXPECT_TRUE(out.fail());
  EXPECT_FALSE(out.bad());

  // With failbit set the insertion below would write nothing.
  out.clear();
  out << "ok";
  EXPECT_EQ(out.str(), "ok");
}

TEST(GeForwardingStreambufTest, ANullBufferMakesTheStreamBad) {
  std::ostringstream out;
  GeForwardingStreambuf::InstallBuffer(out, nullptr);
  EXPECT_TRUE(out.bad());
  // The second call starts from a stream that is already bad and has no buffer; keeping the old
  // state and setting the new one must both end in bad.
  GeForwardingStreambuf::InstallBuffer(out, nullptr);
  EXPECT_TRUE(out.bad());
}

TEST(GeForwardingStreambufTest, ReadsPassThroughToTheTarget) {
  std::istringstream in("12 ab");
  // Extraction peeks at the blank after 12 and leaves it for the next read, so peeking and
  // advancing must both reach the target.
  GeForwardingStreambuf adaptor(in);
  int number = 0;
  std::string word;
  in >> number >> word;
  EXPECT_EQ(number, 12);
  EXPECT_EQ(word, "ab");
}

TEST(GePrefixStreamAdaptorTest, EveryLineGetsThePrefixAndEmptyLinesLoseItsBlanks) {
  std::ostringstream out;
  {
    GePrefixStreamAdaptor adaptor(out, "  | ");
    out << "x\n\ny\n";
    // The prefix is written with the first character of a line, not with the newline before it.
    // That is why "z" already gets the new prefix, and why nothing follows a final newline.
    adaptor.SetPrefix("# ");
    out << "z";
  }
  EXPECT_EQ(out.str(), "  | x\n  |\n  | y\n# z");
}

TEST(GeFreshBufTest, TabToMovesToTheColumnOrOntoANewLine) {
  struct Case {
    const char* before;
    uint32_t column;
    const char* expected;
  };
  // Past the column (12 > 10) a new line is started and padded from 0; exactly on it nothing is
  // written; before it the gap is filled, 7 blanks after "abc". The last case counts from the
  // latest newline: "ab" and the tab make 3, so one blank reaches 4.
  const Case cases[] = {
      {"123456789012", 10, "123456789012\n          "},
      {"1234567890", 10, "1234567890"},
      {"abc", 10, "abc       "},
      {"x\nab\t", 4, "x\nab\t "},  // a tab counts as one column
  };
  for (const Case& c : cases) {
    GeFresh_ostrstream out;
    out << c.before << GeTabTo(c.column);
    EXPECT_EQ(OStringStreamStr(out), c.expected) << c.before;
    EXPECT_EQ(GeColumnOf(out), c.column) << c.before;
  }
}

TEST(GeFreshBufTest, WriteIndentedAlignsEveryLine) {
  GeFresh_ostrstream out;
  out << GeWriteIndented(4, "a\nb");
  EXPECT_EQ(out.str(), "    a\n    b");

  GeFresh_ostrstream late;
  // "longname" ends at column 8, already past 4, so the text begins on a new line, as with
  // GeTabTo.
  late << "longname" << GeWriteIndented(4, "help\nmore");
  EXPECT_EQ(late.str(), "longname\n    help\n    more");
}

TEST(GeFreshBufTest, StreamsWithoutAGeFreshBufGetPlainOutput) {
  std::ostringstream out;
  out << "abc" << GeTabTo(10) << GeWriteIndented(4, "a\nb");
  // Without a GeFreshBuf no column is known: the tab writes nothing and the text goes out without
  // indentation.
  EXPECT_EQ(out.str(), "abca\nb");
  EXPECT_EQ(GeColumnOf(out), 0u);
  EXPECT_EQ(GeFreshBuf::OfStream(out), nullptr);
}

TEST(GeFreshBufTest, TheRegistryHoldsExactlyTheLiveBuffers) {
  std::ostringstream out;
  const std::streambuf* address;
  {
    GeFreshBuf fresh(out);
    address = &fresh;
    EXPECT_EQ(GeFreshBuf::Find(&fresh), &fresh);
    EXPECT_EQ(GeFreshBuf::OfStream(out), &fresh);
    GePrefixStreamAdaptor over(out, "> ");
    EXPECT_EQ(GeFreshBuf::OfStream(out), nullptr);  // only the stream's current buffer counts
  }
  // The address now belongs to a destroyed buffer, so its entry must have left the registry with
  // it.
  EXPECT_EQ(GeFreshBuf::Find(address), nullptr);
  EXPECT_EQ(GeFreshBuf::Find(CurrentBuffer(out)), nullptr);
}

TEST(GeFreshBufHolderTest, InstallsOnlyWhereTheStreamLacksOne) {
  std::ostringstream plain;
  std::streambuf* original = CurrentBuffer(plain);
  {
    GeFreshBufHolder holder(plain);
    plain << "ab";
    // A column other than 0 proves that the holder installed a buffer that counts.
    EXPECT_EQ(GeColumnOf(plain), 2u);
  }
  EXPECT_EQ(CurrentBuffer(plain), original);

  GeFresh_ostrstream fresh;
  std::streambuf* own = CurrentBuffer(fresh);
  { GeFreshBufHolder holder(fresh); }
  // The holder found a buffer already there, so its end must not remove it either.
  EXPECT_EQ(CurrentBuffer(fresh), own);
  EXPECT_NE(GeFreshBuf::OfStream(fresh), nullptr);
}

struct TwoLines {
  void Print(std::ostream& stream) const { stream << "one\n\ntwo\n"; }
};

TEST(GeNoLastNewlineStreamAdaptorTest, OnlyTheFinalNewlineIsDropped) {
  std::ostringstream out;
  PrintWithoutLastNewline(out, TwoLines());
  // Written after the helper has returned, so a newline that was merely delayed would show up
  // before the bar.
  out << "|";
  EXPECT_EQ(out.str(), "one\n\ntwo|");
}

// Counts the syncs that reach it, as the C runtime's flushes would.
struct SyncCounter : std::stringbuf {
  int syncs = 0;
  // Returning 0 reports success; -1 would make a flush set badbit on the stream.
  int sync() override {
    ++syncs;
    return 0;
  }
};

TEST(GeLineBufStdoutTest, SyncsAfterEveryNewline) {
  SyncCounter target;
  std::ostream out(&target);
  // Compared with an earlier count, so that adaptors alive elsewhere do not disturb the check.
  const unsigned before = GeLineBufStdout::InstanceCount();
  {
    GeLineBufStdout adaptor(out);
    EXPECT_EQ(GeLineBufStdout::InstanceCount(), before + 1);
    out << "a";
    EXPECT_EQ(target.syncs, 0);
    out << "b\nc\n";
    // Both newlines arrive in one write, yet each causes its own sync.
    EXPECT_EQ(target.syncs, 2);
  }
  EXPECT_EQ(target.str(), "ab\nc\n");
}

TEST(GeBoxedOutputStreamAdaptorTest, FramesTheOutputWrittenInItsScope) {
  std::ostringstream out;
  { GeBoxedOutputStreamAdaptor box(out, true); out << "a\nb\n"; }
  EXPECT_EQ(out.str(),
            "/--------------------\n"
            "| a\n"
            "| b\n"
            "\\--------------------\n");
}

TEST(GeBoxedOutputStreamAdaptorTest, DrawsNothingWhenDisabledOrUnused) {
  std::ostringstream out;
  { GeBoxedOutputStreamAdaptor box(out, true); }
  { GeBoxedOutputStreamAdaptor box(out, false); out << "plain\n"; }
  // The enabled box got no output, so even its top line must wait for the first character.
  EXPECT_EQ(out.str(), "plain\n");
}

// While the base class is being constructed or destroyed, virtual calls do not reach these
// overrides. The base must therefore fetch the top and the bottom line while the StarBox part
// exists, or the default frame would appear.
struct StarBox : GeBoxedOutputStreamAdaptor {
  using GeBoxedOutputStreamAdaptor::GeBoxedOutputStreamAdaptor;
  std::string TopLine() const override { return "**\n"; }
  std::string BottomLine() const override { return "==\n"; }
  std::string LinePrefix() const override { return "* "; }
};

TEST(GeBoxedOutputStreamAdaptorTest, SubclassesDrawTheirOwnFrame) {
  std::ostringstream out;
  { StarBox box(out, true); out << "x\n"; }
  EXPECT_EQ(out.str(), "**\n* x\n==\n");
}

TEST(GeInhibitingStreamAdaptorTest, WritesOnlyReleasedOutput) {
  struct Case {
    const char* name;
    bool releaseFirst;
    bool releaseLast;
    const char* expected;
  };
  const Case cases[] = {
      {"never released", false, false, ""},
      {"released before the first character", true, false, "held later"},
      {"released after the last character", false, true, "held later"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    {
      GeInhibitingStreamAdaptor adaptor(out);
      if (c.releaseFirst) adaptor.Release();
      out << "held";
      out << " later";
      // No character follows this release, so the held text has to go out when the adaptor is
      // destroyed.
      if (c.releaseLast) adaptor.Release();
    }
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
}

TEST(GeInhibitingStreamAdaptorTest, ReleaseInTheMiddleForwardsTheHeldTextFirst) {
  std::ostringstream out;
  GeInhibitingStreamAdaptor adaptor(out);
  out << "ab";
  adaptor.Release();
  // Release by itself writes nothing; the held text goes out ahead of the next character.
  EXPECT_EQ(out.str(), "");
  out << "c";
  EXPECT_EQ(out.str(), "abc");
}

TEST(GeTabAlignStreamAdaptorTest, PadsEveryCellToItsColumnsWidth) {
  std::ostringstream out;
  {
    GeTabAlignStreamAdaptor adaptor(out);
    out << "a\tbb\tc\nccc\td\n";
    // A column's width is known only after its last row, so everything is held until the adaptor
    // ends.
    EXPECT_EQ(out.str(), "");
  }
  // The first column is 3 wide because of "ccc", plus one blank between cells. The last cell of a
  // row gets no padding, as "d" shows.
  EXPECT_EQ(out.str(), "a   bb c\nccc d\n\n");
}

}  // namespace
