/*
 * Feeds whole CSV texts to ImportCsv under the name t.csv, through the shared checks in
 * support/import_checks.h. An accepted case gives the text, an optional change to ImportOptions
 * and the expected landmarks, coordinates, labels, names and notes. A refused case gives the exact
 * message, which starts with the file name and then the line, and the specimen when a row is
 * known.
 */
#include <gtest/gtest.h>

#include "basic/landmark_import.h"
#include "support/import_checks.h"

namespace dravina {
namespace {

using testing::AcceptedCase;
using testing::M;
using testing::RefusedCase;

TEST(CsvImportTest, AcceptedFiles) {
  // The all-empty row ",,,," is skipped, and doubled quotes inside a quoted label become one
  // quote. In "b", nasion_x is empty and bregma_z is NA, so both landmarks read as missing, all
  // six values M; the note counts those 2 landmarks. "6e-1" reads as 0.6.
  const std::vector<AcceptedCase> cases = {
      {"header x1,y1,... with a label column and a quoted label",
       "id,x1,y1,x2,y2\nsp1,1,2,3,4\n,,,,\n\"sp, \"\"two\"\"\",5,6,7,8\n",
       {},
       {2, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}}, {"sp1", "sp, \"two"}}},
      {"3D landmark names from the header; empty and NA fields missing; byte-order mark",
       "\xEF\xBB\xBF,nasion_x,nasion_y,nasion_z,bregma_x,bregma_y,bregma_z\r\n"
       "a,1,2,3,4,5,6\r\nb,,2,3,4,5,NA\r\nc,1,2,3,4,5,6e-1\r\n",
       {},
       {2,
        3,
        {{1, 2, 3, 4, 5, 6}, {M, M, M, M, M, M}, {1, 2, 3, 4, 5, 0.6}},
        {"a", "b", "c"},
        {"nasion", "bregma"},
        {"2 landmarks with empty or NA fields read as missing (9999)"},
        2}},
      {"semicolons with decimal commas, no header, labels judged from the first field",
       "a;1,5;2;3;4,25\nb;5;6;7;8\n",
       [](ImportOptions& o) { o.Dimensions = 2; },
       {2, 2, {{1.5, 2, 3, 4.25}, {5, 6, 7, 8}}, {"a", "b"}}},
      {"tabs, comments and blank rows, no labels",
       "# exported\n\n1\t2\t3\n\n4\t5\t-6\n",
       [](ImportOptions& o) { o.Dimensions = 3; },
       {1, 3, {{1, 2, 3}, {4, 5, -6}}}},
      {"numeric labels when told the first column holds labels",
       "101,1,2\n102,3,4\n",
       [](ImportOptions& o) {
         // Without LabelColumn a numeric first column would be taken as a coordinate.
         o.Dimensions = 2;
         o.LabelColumn = true;
       },
       {1, 2, {{1, 2}, {3, 4}}, {"101", "102"}}},
      {"bare axis letters", "X,Y,X,Y\n1,2,3,4\n", {}, {2, 2, {{1, 2, 3, 4}}}},
  };
  // The third case shows decimal commas under semicolons: "1,5" reads 1.5 and "4,25" reads 4.25.
  testing::RunAccepted(ImportCsv, cases, "t.csv");
}

TEST(CsvImportTest, RefusedFiles) {
  // Messages for one line or row continue this prefix with "line N"; only the empty file, which
  // has no line to name, uses the colon form.
  const std::string at = "Error in CSV file t.csv, ";
  const auto two = [](ImportOptions& o) { o.Dimensions = 2; };
  // The short-row message counts fields: 3 in row 3 against the 4 of the first row. An unnamed
  // specimen is called OBS_2, by its number.
  const std::vector<RefusedCase> cases = {
      {"nothing", "\n\n", {}, "Error in CSV file t.csv: file holds no rows"},
      {"header only", "x1,y1\n", {}, at + "line 1: header row but no specimen rows"},
      {"short row",
       "x1,y1,x2,y2\n1,2,3,4\n5,6,7\n",
       {},
       at + "line 3, specimen 2 (OBS_2): row has 3 fields where the first row has 4"},
      {"no dimensions",
       "1,2,3,4\n",
       {},
       at + "line 1: dimensions not given and the header does not show them (x1,y1,z1,...)"},
      {"header against the dimensions asked", "x1,y1,x2,y2\n1,2,3,4\n",
       [](ImportOptions& o) { o.Dimensions = 3; },
       at + "line 1: header shows 2 dimensions but 3 are asked"},
      {"columns not a multiple", "1,2,3\n", two,
       at + "line 1: 3 coordinate columns do not divide into landmarks of 2 coordinates"},
      {"a value that is not a number",
       "id,x1,y1\na,1,x\n",
       {},
       at + "line 2, specimen 1 (a): \"x\" is not a number (column 3 \"y1\")"},
      {"a damaged first row is not taken for a header", "a,1,x\nb,3,4\n", two,
       at + "line 1, specimen 1 (a): \"x\" is not a number (column 3)"},
      {"quote not closed", "id,x1,y1\n\"a,1,2\n", {}, at + "line 2: quoted field is not closed"},
      {"labels only", "a\nb\n", two, at + "line 1: no coordinate columns"},
      {"too many fields", std::string(15000, ','), two,
       at + "line 1: row has more than 14998 fields"},
      {"too many landmarks",
       [] {
         // A label then 10000 values gives 10000 coordinates, which is 5000 landmarks of 2, one
         // past the limit of 4999. The fields-limit case before it has 15000 commas, that is 15001
         // fields against 14998.
         std::string row = "a";
         for (int f = 0; f < 10000; ++f) row += ",1";
         return row;
       }(),
       two, at + "line 1: Number of landmarks must be between 1 and 4999"},
  };
  testing::RunRefused(ImportCsv, cases, "t.csv");
}

}  // namespace
}  // namespace dravina
