/*
 * Tests the importer for the parameter-line format. Its first non-comment line gives matrix type
 * 1, a row count, a column count, a missing-value flag, a missing-value code when the flag is 1,
 * and an optional DIM=. A trailing L on a count means a label list follows. Cases run through the
 * same table-driven helpers as the other importers, under the name t.nts.
 */
#include <gtest/gtest.h>

#include "basic/landmark_import.h"
#include "support/import_checks.h"

namespace dravina {
namespace {

using testing::AcceptedCase;
using testing::M;
using testing::RefusedCase;

TEST(NtsImportTest, AcceptedFiles) {
  // A -999 or NA in either coordinate makes the whole landmark missing: row 2 has -999 as landmark
  // 2's x, so both its values read as M. Column labels nas_x and nas_y give the landmark label
  // nas. With two columns each row is one landmark, and with flag 0 the -999 stays a plain value.
  const std::vector<AcceptedCase> cases = {
      {"labels, comments, values across lines, missing code and NA",
       "\" digitised by hand\n"
       "1 3L 4L 1 -999 DIM=2\n"
       "' another comment\n"
       "sp1 sp2\nsp3\n"
       "nas_x nas_y bre_x bre_y\n"
       "1 2 3 4\n5 6\n-999 8\nNA 10 11 12\n",
       {},
       {2,
        2,
        {{1, 2, 3, 4}, {5, 6, M, M}, {M, M, 11, 12}},
        {"sp1", "sp2", "sp3"},
        {"nas", "bre"},
        {"2 landmarks with missing values read as missing (9999)"},
        2}},
      {"3D from DIM=, without labels or missing-value flag",
       "1 2 6 DIM=3\n1 2 3 4 5 6\n7 8 9 10 11 12\n",
       {},
       {2, 3, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}}},
      {"no DIM=: two dimensions; numbered column labels give generated landmark labels",
       "1 1 4L 0\nx1 y1 x2 y2\n1 2 3 4\n",
       {},
       {2, 2, {{1, 2, 3, 4}}, {}, {}, {"No DIM= on the parameter line: read as 2 dimensions"}}},
      {"dimensions asked",
       "1 1 6\n1 2 3 4 5 6\n",
       [](ImportOptions& o) { o.Dimensions = 3; },
       {2, 3, {{1, 2, 3, 4, 5, 6}}}},
      {"two columns: one configuration, a landmark per row with its label",
       "1 3L 2 0\nnas bre lam\n1 2\n3 4\n5 -999\n",
       {},
       {3, 2, {{1, 2, 3, 4, 5, -999}}, {}, {"nas", "bre", "lam"}}},
  };
  testing::RunAccepted(ImportNts, cases, "t.nts");
}

TEST(NtsImportTest, RefusedFiles) {
  const std::string at = "Error in NTS file t.nts, ";
  const std::vector<RefusedCase> cases = {
      {"only comments",
       "\" comment only\n",
       {},
       "Error in NTS file t.nts: file holds no parameter line"},
      {"matrix type",
       "2 3 3 0\n",
       {},
       at + "line 1: matrix type must be 1 (a rectangular data matrix), not \"2\""},
      {"rows", "1 x 4 0\n", {}, at + "line 1: number of rows is not a count: \"x\""},
      {"flag", "1 2 4 2\n", {}, at + "line 1: missing-value flag must be 0 or 1, not \"2\""},
      {"code left out", "1 2 4 1\n", {}, at + "line 1: missing-value code is missing"},
      {"DIM=4", "1 2 4 0 DIM=4\n", {}, at + "line 1: DIM= must be 2 or 3"},
      {"extra word",
       "\n1 2 4 0 extra\n",
       {},
       at + "line 2: unexpected \"extra\" on the parameter line"},
      {"DIM= against the dimensions asked", "1 1 6 0 DIM=3\n1 2 3 4 5 6\n",
       [](ImportOptions& o) { o.Dimensions = 2; },
       at + "line 1: DIM=3 in the file but 2 dimensions asked"},
      {"columns not a multiple",
       "1 1 5 0\n1 2 3 4 5\n",
       {},
       at + "line 1: 5 columns do not divide into landmarks of 2 coordinates"},
      {"too short",
       "1 3 4 0\n1 2 3 4\n",
       {},
       at + "line 1: file is too short for 3 rows of 4 values and their labels"},
      {"row labels end early behind a comment",
       "1 2L 2 0\na\n\" c c c c c c\n",
       {},
       at + "line 4: file ends before all row labels are read"},
      {"a value that is not a number",
       "1 2L 4 0\na b\n1 2 3 4\n5 x 7 8\n",
       {},
       at + "line 4, specimen 2 (b): \"x\" is not a number (row 2, column 2)"},
      {"more values",
       "1 1 4 0\n1 2 3 4 5\n",
       {},
       at + "line 2: more values than 1 rows of 4 columns"},
      {"too many landmarks",
       "1 1 10002 0\n",
       {},
       at + "line 1: Number of landmarks must be between 1 and 4999"},
  };
  testing::RunRefused(ImportNts, cases, "t.nts");
}

}  // namespace
}  // namespace dravina
