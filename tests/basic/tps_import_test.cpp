/*
 * Checks ImportTps on TPS landmark text using two tables of cases. An accepted case holds a name,
 * the file text, an optional edit of ImportOptions and the expected result: the landmark count,
 * the dimension, one coordinate row per specimen, the labels and the notes the import reports. A
 * refused case holds the text, the option edit and the exact error message. Both tables go to
 * testing::RunAccepted or testing::RunRefused with the source name "t.tps", which the expected
 * messages repeat.
 */
#include <gtest/gtest.h>

#include "basic/landmark_import.h"
#include "support/import_checks.h"

namespace dravina {
namespace {

using testing::AcceptedCase;
using testing::M;
using testing::RefusedCase;

// Two 2D specimens surrounded by keywords that do not become landmarks. These are VARIABLES= with
// its value line, CURVES= with POINTS= blocks of 2 and 1 points, OUTLINES= with 3 points, MARKS=
// followed by a line of numbers, and lowercase curves=/points= in the second specimen. The skipped
// points count 2 + 1 + 3 = 6, the figure in the notes. The second specimen has no ID= and is
// labelled OBS_2. With KeepCurvePoints, each specimen's 3 curve points follow its 2 LM= landmarks,
// giving 5, while outline points stay skipped.
const std::string kSpecimensWithCurves =
    "VARIABLES=sex,age\n"
    "M,12\n"
    "LM=2\n0 0\n10 0\n"
    "CURVES=2\n"
    "POINTS=2\n1 1\n2 2\n"
    "POINTS=1\n3 3\n"
    "OUTLINES=1\nPOINTS=3\n1 0\n2 0\n3 0\n"
    "MARKS=whatever\n0 1 2 3 4\n"
    "ID=x\n"
    "LM=2\n5 5\n6 6\n"
    "curves=1\npoints=3\n7 7\n8 8\n9 9\n";

TEST(TpsImportTest, AcceptedFiles) {
  // In the first case the blank line between point lines is passed over. Specimen 1 is multiplied
  // by SCALE=0.5, so 1..6 become 0.5..3, and specimen 2 is multiplied by 2, so 7..12 become
  // 14..24. Specimen 1 takes its label from ID= rather than IMAGE=, and specimen 2 takes m2 from
  // image=dir/m2.tif. In the 3D case a single negative coordinate makes the whole landmark missing
  // (M), and 6e1 reads as 60.
  const std::vector<AcceptedCase> cases = {
      {"two specimens scaled, labels from ID= and IMAGE=, keywords in any case",
       "lm=3\r\n1 2\r\n3 4\r\n\r\n5 6\r\n"
       "IMAGE=C:\\photos\\gor_f_01.jpg\r\n"
       "Id = spec one\r\n"
       "SCALE=0.5\r\n"
       "COMMENT=first specimen\r\n  continued comment\r\n"
       "LM = 3\n7 8\n9\t10\n 11 12 \nimage=dir/m2.tif\nScale=2\n",
       {},
       {3,
        2,
        {{0.5, 1, 1.5, 2, 2.5, 3}, {14, 16, 18, 20, 22, 24}},
        {"spec one", "m2"},
        {},
        {"Coordinates multiplied by the SCALE= of each specimen"}}},
      {"3D, a landmark with a negative coordinate is missing",
       "LM3=2\n1 2 3\n-1 5 6\nID=a\nLM3=2\n-0.5 -2 -3\n4 5 6e1\nID=b\n",
       {},
       {2,
        3,
        {{1, 2, 3, M, M, M}, {M, M, M, 4, 5, 60}},
        {"a", "b"},
        {},
        {"2 landmarks with negative coordinates read as missing (9999)"},
        2}},
      {"negative coordinates kept when asked",
       "LM3=2\n1 2 3\n-1 5 6\nID=a\nLM3=2\n-0.5 -2 -3\n4 5 6e1\nID=b\n",
       [](ImportOptions& o) { o.NegativeAsMissing = false; },
       {2, 3, {{1, 2, 3, -1, 5, 6}, {-0.5, -2, -3, 4, 5, 60}}, {"a", "b"}}},
      {"curve and outline points, variables and unknown keywords skipped",
       kSpecimensWithCurves,
       {},
       {2,
        2,
        {{0, 0, 10, 0}, {5, 5, 6, 6}},
        {"x", "OBS_2"},
        {},
        {"Semilandmarks of CURVES= skipped (6 points)", "Points of OUTLINES= skipped (3 points)",
         "Keyword MARKS= skipped"}}},
      {"curve points kept after the landmarks",
       kSpecimensWithCurves,
       [](ImportOptions& o) { o.KeepCurvePoints = true; },
       {5,
        2,
        {{0, 0, 10, 0, 1, 1, 2, 2, 3, 3}, {5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
        {"x", "OBS_2"},
        {},
        {"Semilandmarks of CURVES= kept as landmarks after the LM= landmarks (6 points)",
         "Points of OUTLINES= skipped (3 points)", "Keyword MARKS= skipped"}}},
      {"SCALE= of some specimens ignored when scaling is off",
       "LM=1\n2 4\nSCALE=10\nLM=1\n6 8\n",
       [](ImportOptions& o) { o.ApplyScale = false; },
       {1, 2, {{2, 4}, {6, 8}}, {}, {}, {"SCALE= ignored: scaling is turned off"}}},
      {"labels cut to 8 characters may repeat; a title given",
       "LM=1\n1 1\nID=specimen_001\nLM=1\n2 2\nID=specimen_002\n",
       [](ImportOptions& o) {
         // Dimensions 2 agrees with this 2D file; asking for 3 of a 2D file is refused below. Both
         // labels cut to "specimen" are accepted, and only a note records the repeat.
         o.Title = "My title";
         o.Dimensions = 2;
       },
       {1,
        2,
        {{1, 1}, {2, 2}},
        {"specimen", "specimen"},
        {},
        {"Observation labels (8 characters) are not all different: \"specimen\" is repeated"}}},
  };
  testing::RunAccepted(ImportTps, cases, "t.tps");
}

TEST(TpsImportTest, RefusedFiles) {
  // Prefix for every message that names a line. The "no specimen" message and the case with the
  // source cleared use their own wording without it.
  const std::string at = "Error in TPS file t.tps, ";
  // Line numbers count from 1 and point where the problem shows. That is the keyword that cuts a
  // block short, or the line after the last one when the file ends early. For checks on a whole
  // specimen (no landmarks left, wrong dimension, overflow) it is the specimen's LM= line plus its
  // label, OBS_n when no ID= is given. LM=5000 is one past the 4999 limit, and 1e300 × 1e10 =
  // 1e310 exceeds the largest double. LM=0 parses, but is refused once skipping curve points
  // leaves nothing.
  const std::vector<RefusedCase> cases = {
      {"decimal comma",
       "LM=2\n1 2\n12,5 3\n",
       {},
       at + "line 3, specimen 1: \"12,5\" is not a number"},
      {"keyword inside a block",
       "LM=3\n1 2\n3 4\nID=a\n",
       {},
       at + "line 4, specimen 1: LM=3 announces 3 point lines but ID= follows after 2"},
      {"file ends inside a block",
       "LM=3\n1 2\n",
       {},
       at + "line 3, specimen 1: file ends after 1 of the 3 point lines of LM=3"},
      {"2D and 3D mixed",
       "LM=1\n1 2\nLM3=1\n1 2 3\n",
       {},
       at + "line 3, specimen 2 (OBS_2): specimen is 3D (LM3=) where specimen 1 is 2D (LM=)"},
      {"numbers of landmarks differ",
       "LM=2\n1 2\n3 4\nLM=1\n5 6\nID=short\n",
       {},
       at + "line 4, specimen 2 (short): specimen has 1 landmarks where specimen 1 has 2"},
      {"SCALE= on some specimens only",
       "LM=1\n1 2\nSCALE=2\nLM=1\n3 4\nID=nos\n",
       {},
       at + "line 4, specimen 2 (nos): specimen has no SCALE= while specimen 1 has one (turn "
            "scaling off to read the coordinates unscaled)"},
      {"ID= before any specimen",
       "ID=a\nLM=1\n1 2\n",
       {},
       at + "line 1: ID= before the first LM= or LM3="},
      {"second ID=",
       "LM=1\n1 2\nID=a\nid=b\n",
       {},
       at + "line 4, specimen 1: second ID= in one specimen"},
      {"SCALE= of zero",
       "LM=1\n1 2\nSCALE=0\n",
       {},
       at + "line 3, specimen 1: SCALE= must be a positive number"},
      {"more point lines than LM= gives",
       "LM=1\n1 2\n3 4\n",
       {},
       at + "line 3, specimen 1: line \"3 4\" is neither a keyword nor a point line (does LM= "
            "give too few?)"},
      {"no specimen",
       "COMMENT=nothing\n",
       {},
       "Error in TPS file t.tps: no specimen (LM= or LM3=) in the file"},
      {"too many landmarks",
       "LM=5000\n",
       {},
       at + "line 1, specimen 1: LM=5000: Number of landmarks must be between 1 and 4999"},
      {"count that is not a number",
       "LM=x\n",
       {},
       at + "line 1: LM= needs a count (a whole number from 0 to 2147483647)"},
      {"three numbers for LM=",
       "LM=1\n1 2 3\n",
       {},
       at + "line 2, specimen 1: point line holds 3 numbers where LM=1 needs 2"},
      {"CURVES= without its POINTS=",
       "LM=1\n1 2\nCURVES=1\nLM=1\n",
       {},
       at + "line 4, specimen 1: CURVES=1 announces 1 POINTS= blocks but line holds \"LM=1\""},
      {"POINTS= on its own",
       "LM=1\n1 2\nPOINTS=2\n",
       {},
       at + "line 3, specimen 1: POINTS= outside CURVES= or OUTLINES="},
      {"only curve points, skipped",
       "LM=0\nCURVES=1\nPOINTS=1\n1 2\n",
       {},
       at + "line 1, specimen 1 (OBS_1): specimen has no landmarks (its curve points are skipped)"},
      {"3D asked of a 2D file", "LM=1\n1 2\n", [](ImportOptions& o) { o.Dimensions = 3; },
       at + "line 1, specimen 1 (OBS_1): dimensions asked are 3 but the file is 2D"},
      {"scaled value overflows",
       "LM=1\n1e300 1\nSCALE=1e10\n",
       {},
       at + "line 1, specimen 1 (OBS_1): coordinate times SCALE= is too large"},
      {"no file name given", "LM=1\nx 2\n", [](ImportOptions& o) { o.Source.clear(); },
       "Error in TPS file, line 2, specimen 1: \"x\" is not a number"},
  };
  testing::RunRefused(ImportTps, cases, "t.tps");
}

}  // namespace
}  // namespace dravina
