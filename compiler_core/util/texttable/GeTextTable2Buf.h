// The stream buffer behind a text table: every character written arrives in overflow, which
// turns tabs, form feeds and the byte-1 control sequences into cells, rows and column rules.
// The printers read the finished table from here.
#pragma once

#include <deque>
#include <streambuf>
#include <string>
#include <vector>

#include "compiler_core/util/texttable/GeTextTable2Model.h"

namespace GeTextTable2 {

class Buf : public std::streambuf {
 public:
  explicit Buf(std::string caption = std::string());

  // Ends a non-empty current cell as a tab would, or resets an empty one; the plain-text
  // form does this before it lays out the table.
  void FinishCurrentCell();
  void Clear();

  const std::string& Text() const { return text_; }
  const std::string& Caption() const { return caption_; }
  const std::deque<Row>& Rows() const { return rows_; }
  const std::vector<Column>& Columns() const { return columns_; }
  // The rows that are printed: all but a trailing row without cells.
  std::size_t PrintedRowCount() const;

 protected:
  int_type overflow(int_type c) override;

 private:
  void Control(char c);
  void Store(char c);
  void EndCell();
  void EndRow();
  void StartCell();
  Column& CurrentColumn();
  Cell FreshCell() const;

  bool inControl_ = false;
  std::int32_t number_ = 0;
  std::string text_;
  std::string caption_;
  std::deque<Row> rows_;
  std::vector<Column> columns_;
  Cell current_;
  std::uint32_t linePosition_ = 0;
  bool headerMode_ = false;
};

}  // namespace GeTextTable2
