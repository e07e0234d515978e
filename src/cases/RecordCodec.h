#pragma once
#include "cases/RecordData.h"
#include "cases/SqlDb.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tovex {

// The columns of case_data in table order.
inline constexpr std::array<const char*, 14> kCaseColumns = {
    "id", "name", "sex", "className", "dateY", "dateNum", "dateStyle",
    "addrInd", "addrName", "addrNum", "remarkFile", "tag1", "tag2", "remarkText"};
// A column of case_data: its place in kCaseColumns.
enum CaseColumn : std::size_t {
    kColumnId, kColumnName, kColumnSex, kColumnClassName, kColumnDateY, kColumnDateNum, kColumnDateStyle,
    kColumnAddrInd, kColumnAddrName, kColumnAddrNum, kColumnRemarkFile, kColumnTag1, kColumnTag2, kColumnRemarkText};

// The stored values of a case, in column order: numbers for the columns
// written unquoted (id, sex, dateY), texts for the quoted ones. No text
// contains an apostrophe: stored texts never do.
std::array<SqlValue, 14> CaseToValues(const TRecordData& record);

// A case read back from a row (column name -> text). Columns missing from the
// row read as empty text, and every unreadable value falls back to its
// default. Texts too wide for the record's fixed fields are cut.
TRecordData ValuesToCase(const TMapValue& row);

// Reads the cases of the rows of one query. The places of the case columns
// are found once, from the first row's column names, so that later rows are
// read without looking names up.
class CaseRowReader {
public:
    TRecordData Read(const TRowTexts& row);
    // The column's text in a row; empty when the query lacks the column.
    std::string_view Text(const TRowTexts& row, CaseColumn column) const;

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    bool laidOut_ = false;
    std::array<std::size_t, kCaseColumns.size()> places_{};
};

// Splits at single spaces: "3 15 8 30" gives four items. After two spaces in
// a row, the rest becomes one last item that starts with a space.
std::vector<std::string> SplitBySpace(std::string_view text);

// The text with every apostrophe removed.
std::string WithoutApostrophes(std::string_view text);
// Removes the apostrophes from every text of a case, giving the texts it will
// have once stored (a case read from a file of other software may have some).
void RemoveApostrophes(TRecordData& record);

// A whole text read as a decimal integer (optional sign); fallback when it is
// not one or does not fit 32 bits.
int TextToInt(std::string_view text, int fallback);

} // namespace tovex
