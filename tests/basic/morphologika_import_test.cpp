/*
 * Tests the importer for the bracketed-section landmark format through shared table-driven
 * helpers. They run ImportMorphologika on each text under the name t.txt and compare either the
 * resulting sample and notes or the exact error text. Accepted cases show that section names
 * ignore case and may come in any order. They also show that lines starting with ' are comments,
 * CRLF line ends are read, and unused sections are skipped and listed in one note. Refused cases
 * pin each message, including the line it names.
 */
#include <gtest/gtest.h>

#include "basic/landmark_import.h"
#include "support/import_checks.h"

namespace dravina {
namespace {

using testing::AcceptedCase;
using testing::RefusedCase;

// Lines 1 to 6: the three count sections.
std::string Counts(int n, int k, int d) {
  return "[individuals]\n" + std::to_string(n) + "\n[landmarks]\n" + std::to_string(k) +
         "\n[dimensions]\n" + std::to_string(d) + "\n";
}

TEST(MorphologikaImportTest, AcceptedFiles) {
  // Expected data gives landmarks and dimensions first, then each specimen's coordinates in
  // landmark order. "first specimen" comes back cut to eight characters, and the '#1 and '#2 lines
  // inside [rawpoints] are comments.
  const std::vector<AcceptedCase> cases = {
      {"3D with names; variables, groups and wireframe skipped",
       "' a comment\n[Individuals]\n2\n[landmarks]\n3\n[DIMENSIONS]\n3\n"
       "[names]\nfirst specimen\nsecond\n"
       "[labels]\nSex\n[labelvalues]\nM\nF\n[groups]\nmales 1 females 1\n"
       "[rawpoints]\n'#1\n1 2 3\n4 5 6\n7 8 9\n'#2\n10 11 12\n13 14 15\n16 17 18.5\n"
       "[wireframe]\n1 2\n2 3\n",
       {},
       {3,
        3,
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18.5}},
        {"first sp", "second"},
        {},
        {"Sections skipped: [labels], [labelvalues], [groups], [wireframe]"}}},
      {"2D without names, sections in another order, CRLF line ends",
       "[rawpoints]\r\n1 2 3 4\r\n-5 6 7 8\r\n\r\n[dimensions]\r\n2\r\n[landmarks]\r\n2\r\n"
       "[individuals]\r\n 2 \r\n",
       {},
       {2, 2, {{1, 2, 3, 4}, {-5, 6, 7, 8}}}},
  };
  testing::RunAccepted(ImportMorphologika, cases, "t.txt");
}

TEST(MorphologikaImportTest, RefusedFiles) {
  const std::string at = "Error in Morphologika file t.txt, ";
  const std::vector<RefusedCase> cases = {
      {"text before the first section",
       "x\n[individuals]\n1\n",
       {},
       at + "line 1: line \"x\" comes before the first section"},
      {"section twice",
       "[individuals]\n1\n[Individuals]\n2\n",
       {},
       at + "line 3: section [individuals] given twice"},
      {"section missing",
       "[individuals]\n1\n[landmarks]\n2\n[rawpoints]\n1 2 3 4\n",
       {},
       "Error in Morphologika file t.txt: section [dimensions] is missing"},
      {"count that is not a number",
       "[individuals]\ntwo\n",
       {},
       at + "line 2: [individuals] must hold one whole number, not \"two\""},
      {"two counts",
       "[individuals]\n1 2\n",
       {},
       at + "line 2: [individuals] must hold one whole number, not \"2\""},
      {"empty count",
       "[individuals]\n' nothing\n[landmarks]\n2\n",
       {},
       at + "line 1: [individuals] is empty"},
      {"four dimensions",
       Counts(1, 2, 4) + "[rawpoints]\n1 2 3 4 5 6 7 8\n",
       {},
       at + "line 5: [dimensions] must be 2 or 3"},
      {"dimensions asked", Counts(1, 2, 2) + "[rawpoints]\n1 2 3 4\n",
       [](ImportOptions& o) { o.Dimensions = 3; },
       at + "line 5: dimensions asked are 3 but the file is 2D"},
      {"no landmarks",
       Counts(1, 0, 2) + "[rawpoints]\n",
       {},
       at + "line 3: Number of landmarks must be between 1 and 4999"},
      {"names short",
       Counts(2, 1, 2) + "[names]\na\n[rawpoints]\n1 2 3 4\n",
       {},
       at + "line 7: [names] holds 1 names for 2 individuals"},
      {"points short",
       Counts(1, 2, 2) + "[rawpoints]\n1 2 3\n",
       {},
       at + "line 7: [rawpoints] is too short for 1 individuals of 2 landmarks in 2 dimensions"},
      {"points end at the next section",
       Counts(1, 2, 2) + "[rawpoints]\n1 2 3\n[groups]\na 1\n",
       {},
       at + "line 9, specimen 1 (OBS_1): [rawpoints] ends in individual 1"},
      {"a value that is not a number",
       Counts(1, 2, 2) + "[names]\nspec a\n[rawpoints]\n1 2\n1,5 4\n",
       {},
       at + "line 11, specimen 1 (spec a): \"1,5\" is not a number (landmark 2)"},
      {"more values",
       Counts(1, 1, 2) + "[rawpoints]\n1 2\n3 4\n",
       {},
       at + "line 9: [rawpoints] holds more than 1 individuals of 1 landmarks"},
      {"no points",
       Counts(1, 1, 2),
       {},
       "Error in Morphologika file t.txt: section [rawpoints] is missing"},
  };
  testing::RunRefused(ImportMorphologika, cases, "t.txt");
}

}  // namespace
}  // namespace dravina
