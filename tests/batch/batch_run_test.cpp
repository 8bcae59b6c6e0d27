// The batch program's line format: what scripts rely on.
#include "batch/batch_run.h"
#include "scattering/chain/calculation.h"
#include "tests/support/number_formats.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace veltrano::batch {
namespace {

using namespace test_support;
using namespace std::string_literals;

std::string RunLines(const std::string& input, int* status = nullptr,
                     std::string* errors = nullptr) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = RunBatch(in, out, err, kPointAndCommaGroups);
  if (status) *status = rc;
  if (errors) *errors = err.str();
  return out.str();
}

// The worked example's line, from the core's texts (whose digits the core
// test holds): the eight texts, each followed by a TAB, and no message.
std::string NickelLine() {
  std::string line;
  for (const std::string& text :
       Calculate({"50", "28", "1", "58", "1", "1"}, kPointAndCommaGroups).texts)
    line += text + "\t";
  return line + "\n";
}

struct LineCase {
  const char* name;
  const char* input;
  std::string output;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class BatchLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(BatchLines, GiveEightBoxesThenTheMessages) {
  int status = -1;
  EXPECT_EQ(RunLines(GetParam().input, &status), GetParam().output);
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchLines,
    ::testing::Values(
        LineCase{"InitialTexts", "50\t28\t1\t58\t1\t1\n", NickelLine()},
        LineCase{"CarriageReturnAndNoFinalNewline", "50\t28\t1\t58\t1\t1\r", NickelLine()},
        LineCase{"UnwrittenBoxesStayEmpty", "0\t28\t1\t58\t1\t1\n",
                 "0\t0\t\t\t\t\t\t\tprob dzielenia przez zero\n"},
        LineCase{"MessagesJoinedInOrder", "50\t28\t1\t58\t-1\t1\n",
                 "0.0986263494134977\t9500.46912366846\t-2.31209635167133E-7\t\t\t\t\t\t"
                 "hej zero | inny blad\n"},
        LineCase{"ConversionErrorAsTheErrorBoxShowsIt", "50\t\t1\t58\t1\t1\n",
                 "\t\t\t\t\t\t\t\t'' is not a valid floating point value.\n"},
        LineCase{"EachLineStartsFromEmptyBoxes", "50\t28\t1\t58\t1\t1\n0\t0\t1\t58\t1\t1\n",
                 NickelLine() + "0\t0\t\t\t\t\t\t\tinny blad\n"}),
    test_support::CaseName());

TEST(BatchLines, MalformedLinesAreReportedAndTheRestComputed) {
  int status = 0;
  std::string errors;
  const std::string out =
      RunLines("50\t28\t1\t58\t1\n \n0\t28\t1\t58\t1\t1\n1\t2\t3\t4\t5\t6\t7\n", &status, &errors);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "\n\n0\t0\t\t\t\t\t\t\tprob dzielenia przez zero\n\n");
  EXPECT_NE(errors.find("line 1: expected 6 TAB-separated fields"), std::string::npos);
  // A line of spaces is not empty: one field.
  EXPECT_NE(errors.find("line 2: expected 6 TAB-separated fields (T, Z, z, A, t, a), found 1"),
            std::string::npos);
  EXPECT_EQ(errors.find("line 3:"), std::string::npos);
  EXPECT_NE(errors.find("line 4: expected 6 TAB-separated fields (T, Z, z, A, t, a), found 7"),
            std::string::npos);
}

// A real table: a header, comments and empty lines between the calculations
// are copied as they stand, in their places, and are no error.
struct CopiedCase {
  const char* name;
  std::string input;
  std::string output;
  friend void PrintTo(const CopiedCase& c, std::ostream* os) { *os << c.name; }
};

class BatchCopiedLines : public ::testing::TestWithParam<CopiedCase> {};

TEST_P(BatchCopiedLines, StandInTheirPlaces) {
  int status = -1;
  std::string errors;
  EXPECT_EQ(RunLines(GetParam().input, &status, &errors), GetParam().output);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors, "");
}

const std::string kNickelLine = NickelLine();

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchCopiedLines,
    ::testing::Values(
        CopiedCase{"HeaderAndEmptyLines", "# T\tZ\tz\tA\tt\ta\n\n50\t28\t1\t58\t1\t1\n\n\n",
                   "# T\tZ\tz\tA\tt\ta\n\n" + kNickelLine + "\n\n"},
        CopiedCase{"CarriageReturnsDroppedAsOnEveryLine", "#nickel\r\n\r\n50\t28\t1\t58\t1\t1\r\n",
                   "#nickel\n\n" + kNickelLine},
        CopiedCase{"CommentWithoutFinalNewline", "50\t28\t1\t58\t1\t1\n# end",
                   kNickelLine + "# end\n"},
        // Only a '#' in the first column makes a comment.
        CopiedCase{"HashInsideAFieldIsAField", "#\t28\t1\t58\t1\t1\n50#\t28\t1\t58\t1\t1\n",
                   "#\t28\t1\t58\t1\t1\n"
                   "\t\t\t\t\t\t\t\t'50#' is not a valid floating point value.\n"},
        // Into a pipe or a file, bytes go out as they came in.
        CopiedCase{"ControlCharactersByteForByte",
                   "# \x1b]0;title\a\0\n\x1b[31m\t28\t1\t58\t1\t1\n"s,
                   "# \x1b]0;title\a\0\n\t\t\t\t\t\t\t\t'\x1b[31m' is not a valid "
                   "floating point value.\n"s}),
    test_support::CaseName());

// What a terminal is shown: control characters, and only those, as \xHH.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
  friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class TerminalText : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalText, ShowsControlCharactersEscaped) {
  EXPECT_EQ(EscapeControlCharacters(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TerminalText,
    ::testing::Values(EscapeCase{"EscapeSequence", "\x1b[2J\x1b]0;x\a", "\\x1b[2J\\x1b]0;x\\x07"},
                      EscapeCase{"NulAndCarriageReturn", "1\0002\r3"s, "1\\x002\\x0d3"},
                      EscapeCase{"Delete", "a\x7f", "a\\x7f"},
                      EscapeCase{"TabAndLineFeedKept", "a\tb\n", "a\tb\n"},
                      // U+009B, the one-byte CSI, in UTF-8; U+00A0 and U+03C7 are text.
                      EscapeCase{"C1ControlInUtf8",
                                 "\xc2\x9b"
                                 "2J",
                                 "\\xc2\\x9b"
                                 "2J"},
                      EscapeCase{"TextKept", "\xc2\xa0\xcf\x87 \\x1b '50,5'",
                                 "\xc2\xa0\xcf\x87 \\x1b '50,5'"},
                      EscapeCase{"LoneLeadByteAtTheEnd", "a\xc2", "a\xc2"}),
    test_support::CaseName());

// On a terminal the whole output is escaped: the error message that quotes
// a field, a copied comment, a distribution block's failure line.
TEST(BatchOnATerminal, ControlCharactersFromTheInputAreShownEscaped) {
  const std::string input = "# \x1b[31mred\n\x1b[2J\t28\t1\t58\t1\t1\n";
  for (auto [output, expected] :
       {std::pair{BatchOutput::kResults,
                  std::string("# \\x1b[31mred\n\t\t\t\t\t\t\t\t'\\x1b[2J' is not a valid floating "
                              "point value.\n")},
        std::pair{
            BatchOutput::kDistribution,
            std::string(
                "# \\x1b[31mred\n# format 2\n# line 2: no distribution: the calculation failed: "
                "'\\x1b[2J' is not a valid floating point value.\n")}}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err, kPointAndCommaGroups, output, ControlCharacters::kEscaped), 0);
    EXPECT_EQ(out.str(), expected);
  }
}

// --distribution: the blocks keep the input's line numbers, and the copied
// lines stand between them.
TEST(BatchDistribution, CopiedLinesKeepTheInputsLineNumbers) {
  std::istringstream in("# header\n\n50\t28\t1\t58\t1\t1\n# thin foil\n0\t28\t1\t58\t1\t1\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunBatch(in, out, err, kPointAndCommaGroups, BatchOutput::kDistribution), 0);
  const std::string text = out.str();
  ASSERT_EQ(text.rfind("# header\n\n# format 2\n# line 3: chi_c=0.000480842630355435 rad,", 0), 0u)
      << text;
  const size_t secondBlock = text.find("# thin foil\n");
  ASSERT_NE(secondBlock, std::string::npos);
  EXPECT_EQ(text.substr(secondBlock),
            "# thin foil\n\n\n# format 2\n# line 5: no distribution: the calculation failed: "
            "prob dzielenia przez zero\n");
  // 2 header lines, "# format 2", "# line 3", the column names and 221 rows
  // before the comment.
  EXPECT_EQ(std::count(text.begin(), text.begin() + secondBlock, '\n'), 2 + 3 + 221);
}

// --distribution: one block per line, separated by two empty lines, each
// line's failure in its block, the malformed line on standard error as well.
TEST(BatchDistribution, OneBlockPerLineWithFailuresInTheirBlocks) {
  const std::string input =
      "50\t28\t1\t58\t1\t1\n50\t28\t1\t58\t-1\t1\n1\t2\nx\t28\t1\t58\t1\t1\n"
      "50,5\t28\t1\t58\t1\t1\n";
  for (const NumberFormat& format : {kPointAndCommaGroups, kCommaNoGroups}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(in, out, err, format, BatchOutput::kDistribution), 1);
    EXPECT_EQ(err.str(),
              "veltrano-batch: line 3: expected 6 TAB-separated fields (T, Z, z, A, t, a), "
              "found 2\n");
    std::vector<std::string> blocks;
    const std::string text = out.str();
    for (size_t start = 0;;) {
      const size_t end = text.find("\n\n\n", start);
      blocks.push_back(text.substr(start, end == std::string::npos ? end : end + 1 - start));
      if (end == std::string::npos) break;
      start = end + 3;
    }
    ASSERT_EQ(blocks.size(), 5u) << text;
    EXPECT_EQ(
        blocks[0].rfind("# format 2\n# line 1: chi_c=0.000480842630355435 rad, B=5.24028129840844, "
                        "theta=0.0544306064778778 deg (form), theta_1/e=",
                        0),
        0u)
        << blocks[0];
    EXPECT_EQ(std::count(blocks[0].begin(), blocks[0].end(), '\n'), 224);
    EXPECT_EQ(blocks[1],
              "# format 2\n# line 2: no distribution: the calculation failed: hej zero | inny "
              "blad\n");
    EXPECT_EQ(blocks[2],
              "# format 2\n# line 3: no distribution: expected 6 TAB-separated fields (T, Z, z, A, "
              "t, a), "
              "found 2\n");
    EXPECT_EQ(blocks[3],
              "# format 2\n# line 4: no distribution: the calculation failed: 'x' is not a valid "
              "floating "
              "point value.\n");
    // 50,5 MeV: a number only with the decimal comma; the table keeps its ".".
    if (format.decimalSeparator == ",") {
      EXPECT_EQ(blocks[4].rfind("# format 2\n# line 5: chi_c=0.000476", 0), 0u) << blocks[4];
      const size_t header = blocks[4].find('\n', blocks[4].find('\n') + 1);
      EXPECT_EQ(blocks[4].substr(header).find(','), std::string::npos);
    } else {
      EXPECT_EQ(blocks[4].rfind(
                    "# format 2\n# line 5: no distribution: the calculation failed: '50,5'", 0),
                0u)
          << blocks[4];
    }
  }
}

TEST(BatchLines, SplitKeepsEmptyFields) {
  EXPECT_EQ(SplitFields("\t\t"), (std::vector<std::string_view>{"", "", ""}));
  EXPECT_EQ(SplitFields(" 1 \t2\r"), (std::vector<std::string_view>{" 1 ", "2"}));
}

}  // namespace
}  // namespace veltrano::batch
