// The header block's layout: padding to the box width, the time stamp beside the first tool
// line, values wrapped under their labels.
#include "compiler_core/diag/listing/ListingHeader.h"

#include <ctime>

#include "compiler_core/util/GeTime.h"

namespace {

// Collects tool lines and labelled rows in a ListingHeaderStyle and renders them as a framed text
// block. Format does the rendering: Wrap cuts each value into pieces of equal width, and Pad puts
// blanks between the left part and the right border. Labels and values are parallel vectors, so
// row i is the pair at index i in both.
constexpr size_t W = ListingHeader::kWidth;

std::string Pad(const std::string& left, const std::string& right) {
  // Also keeps the unsigned subtraction below from wrapping: text that already fills the width is
  // joined as it is, not cut.
  if (left.size() + right.size() >= W) return left + right;
  return left + std::string(W - left.size() - right.size(), ' ') + right;
}

std::string TimeStamp() {
  time_t now = time_t(GeTime(nullptr));
  struct tm local {};
  if (!localtime_r(&now, &local)) local = {};
  char text[64];
  size_t length = std::strftime(text, sizeof text, "%d/%b/%Y  %H:%M:%S", &local);
  return std::string(text, length);
}

// Cuts at the last blank below the width, else after the last comma or equals sign, but
// never below half the width; every piece is padded to the width.
std::vector<std::string> Wrap(std::string text, size_t width) {
  std::vector<std::string> lines;
  // With a width of 0 nothing would be cut off and the loop would not end.
  if (width == 0) width = 1;
  // The body runs at least once, so an empty value still gives one blank piece and Format may read
  // lines[0].
  do {
    size_t cut = text.size();
    if (text.size() > width) {
      // Width 10 and "alpha beta gamma": the last blank in positions 0 to 9 is at 5, so the cut is
      // 6. The pieces are "alpha " and "beta gamma", the first padded to 10.
      size_t found = text.find_last_of(' ', width - 1);
      if (found == std::string::npos || found == 0) found = text.find_last_of(",=", width - 1);
      cut = found == std::string::npos ? width : found + 1;
      if (cut < width / 2) cut = width;
    }
    std::string piece = text.substr(0, cut);
    piece.resize(width, ' ');
    lines.push_back(piece);
    text.erase(0, cut);
  } while (!text.empty());
  return lines;
}

uint32_t DepthOf(const ClItem& item) { return item.range.IsEmpty() ? 0 : item.range.Start().Depth(); }

}  // namespace

void ListingHeaderStyle::CopyContents(const ListingHeaderStyle& other) {
  toolLines_ = other.toolLines_;
  labels_ = other.labels_;
  values_ = other.values_;
  trailer_ = other.trailer_;
}

void ListingHeaderStyle::AddToolLines(const std::vector<std::string>& lines) {
  // Inserted at the front, so of two calls the later one's lines come first, whereas AddToolLine
  // appends.
  toolLines_.insert(toolLines_.begin(), lines.begin(), lines.end());
}

// Parentheses follow the change in depth from one argument to the next. Arguments a, b, c, d at
// depths 0, 1, 1, 0 give "a (b c) d". Groups still open after the last argument are closed at the
// end.
void ListingHeaderStyle::AddCommandLine(const std::vector<ClItem>& arguments) {
  std::string text;
  uint32_t depth = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    uint32_t next = DepthOf(arguments[i]);
    if (i > 0) {
      for (uint32_t d = next; d < depth; ++d) text += ')';
      text += ' ';
    }
    for (uint32_t d = depth; d < next; ++d) text += '(';
    depth = next;
    text += QuoteArgument(arguments[i].text);
  }
  text.append(depth, ')');
  AddRow("Command line", text);
}

// Both vectors must grow together, because ValueOf and Format use one index for both.
void ListingHeaderStyle::AddRow(const std::string& label, const std::string& value) {
  labels_.push_back(label);
  values_.push_back(value);
}

std::string ListingHeaderStyle::FirstToolLine() const { return toolLines_.empty() ? std::string() : toolLines_[0]; }

std::string ListingHeaderStyle::ValueOf(const std::string& label) const {
  for (size_t i = 0; i < labels_.size(); ++i)
    if (labels_[i] == label) return values_[i];
  return {};
}

std::string ListingHeader::Format(const ListingHeaderStyle& style) {
  const std::string& prefix = style.Prefix();
  const std::string rightMargin = std::string(" ") + style.Border();
  const std::string leftMargin = prefix + " ";
  std::string rule = prefix;
  if (rule.size() < W) rule.append(W - rule.size(), style.Border());
  const std::string empty = Pad(prefix, std::string(1, style.Border()));

  std::string out = rule + "\n" + empty + "\n";
  const std::vector<std::string>& tools = style.ToolLines();
  for (size_t i = 0; i < tools.size(); ++i) {
    std::string line = leftMargin + tools[i];
    if (i > 0) {
      out += Pad(line, rightMargin) + "\n";
      continue;
    }
    // The stamp is printed only beside or above the first tool line, so a style without tool lines
    // shows no time.
    std::string stamp = TimeStamp() + rightMargin;
    if (line.size() + stamp.size() > W)
      out += Pad(leftMargin, stamp) + "\n" + Pad(line, rightMargin) + "\n";
    else
      out += Pad(line, stamp) + "\n";
  }
  out += empty + "\n";

  const std::vector<std::string>& labels = style.Labels();
  const std::vector<std::string>& values = style.Values();
  size_t longest = 0;
  for (const std::string& label : labels) longest = std::max(longest, label.size());
  const std::string head = leftMargin + "   ";
  for (size_t i = 0; i < labels.size(); ++i) {
    std::string label = labels[i];
    label.resize(longest, ' ');
    // Both endings are four characters long, so a row with neither label nor value becomes a blank
    // spacer without moving the columns.
    label += labels[i].empty() && values[i].empty() ? "    " : " =  ";
    // With prefix "#" and longest label "Command line", this is 2 + 5 + 16 = 23, which leaves 56
    // columns for the value.
    size_t used = rightMargin.size() + head.size() + label.size();
    std::vector<std::string> lines = Wrap(values[i], used < W ? W - used : 0);
    out += Pad(head + label, lines[0] + rightMargin) + "\n";
    // Pad pushes the piece to the right edge. It lines up under the first one only because Wrap
    // padded all pieces to the same width.
    for (size_t j = 1; j < lines.size(); ++j) out += Pad(head, lines[j] + rightMargin) + "\n";
  }
  out += empty + "\n";
  out += Pad(prefix, style.Trailer() + rightMargin) + "\n";
  out += rule + "\n\n";
  return out;
}

std::string QuoteArgument(const std::string& text) {
  // Parentheses force quotes because AddCommandLine uses bare ones for grouping. Control
  // characters are escaped since a raw newline would break the box.
  if (text.find_first_of(" \n\t\r\"()") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '"':
        quoted += "\\\"";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}
