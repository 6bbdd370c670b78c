// The stream buffer of a text table. Every character written arrives here one
// at a time: tabs end cells, form feeds end rows, byte 0x01 starts an escape
// sequence (an optional number and a command letter) that formats the current
// cell or column, and all other bytes are cell text.
#pragma once

#include <deque>
#include <streambuf>
#include <string>
#include <vector>

#include "driver/framework/texttable/GeTextTable2Cell.h"

namespace GeTextTable2 {

class Buf : public std::streambuf {
public:
  Buf(std::string caption, bool utf8);
  ~Buf() override;

  // Empties the text and the rows; column rules and the caption stay.
  void Clear();
  // Ends the current cell as a tab would when it holds text.
  void EndCellWithText();
  Column& ColumnAt(std::size_t index);

  const std::string& Text() const { return text_; }
  const std::string& Caption() const { return caption_; }
  bool Utf8() const { return utf8_; }
  const std::deque<Row>& Rows() const { return rows_; }
  const std::vector<Column>& Columns() const { return columns_; }
  // The rows to render: all but a last row without cells.
  std::size_t RenderedRows() const;

protected:
  int_type overflow(int_type c) override;

private:
  void Command(char letter);
  void Store(char byte);
  void EndCell();
  void EndRow();
  void StartCell();
  Column& CurrentColumn();

  bool inEscape_ = false;
  int32_t number_ = 0;
  std::string text_;
  std::string caption_;
  bool utf8_;
  std::deque<Row> rows_;
  std::vector<Column> columns_;
  Cell current_;
  uint32_t lineLength_ = 0;  // characters of the current cell's current line
  uint32_t rowKind_ = KindNormal;
};

}  // namespace GeTextTable2
