// Tables of any shape through the command: long input by --dims, --count and --by, and wide
// rows of n binary dimensions; known values, what the order of the rows must not change, the
// decomposition over groups and the errors.
#include <string>

#include "batch/tests/command_case.h"

namespace {

// The one expected row of the exclusive-or cases, with 3 in each of four cells and N = 12, in
// kTestHeader's column order. It is the row output_row_test expects of its one-bit table: G2 = 2 *
// 12 * ln 2 = 16.6355..., with one degree of freedom. Both the zeros-and-ones case and the letters
// case expect it, so the names of the categories must not change it. In this and every other
// three-dimension row shown here, T equals R − I: 0 − 1000 = −1000.
const std::string kXorOfThrees = "2x2x2,-1000,1000,0,12,16.63553233,1,4.52944731e-05,\n";
const std::string kTestHeader = "shape,T,I,R,N,G2,df,p,error\n";

// Two groups: an exclusive or, and three dimensions that always agree.
const std::string kGroupsOutput =
    "g,shape,T,I,R,N,G2,df,p,share,error\n"
    "A,2x2x2,-1000,1000,0,12,16.63553233,1,4.52944731e-05,-500,\n"
    "B,2x2x2,1000,0,1000,12,0,1,1,500,\n"
    "(all),2x2x2,-278.2,393.16,114.96,24,13.08071466,1,0.0002983516044,-278.2,\n";

// Regions by sector and size: counts in any order, records of the same, and another order.
const std::string kRegionsOutput =
    "region,shape,T,I,R,share,error\n"
    "NL,3x2,918.3,918.3,0,635.74,\n"
    "BE,2x2,0,0,0,0,\n"
    "(all),3x2,433.95,433.95,0,-201.8,\n";

// The fields of each CommandCase, in order: its name, the arguments, the standard input, the files
// with their contents, the exit status, and the expected standard output and standard error. Exit
// 0 means success, even when a warning is printed; 1 means some row or group failed or there were
// no rows; 2 is a usage error. A group's shape counts only the categories it has: BE is 2x2 and NL
// is 3x2. Groups appear in the order they are first met (NL before BE), and RecordsInAnotherOrder
// counts each record as 1, so NL, a, s gets 3 from records 1, 6 and 10. The shares leave 433.95 −
// 635.74 = −201.79 ≈ −201.8.
INSTANTIATE_TEST_SUITE_P(
    LongInput, Command,
    testing::Values(
        // The window's table goes to its Run; the same table of other categories to the
        // engine, which agrees here to the last digit.
        CommandCase{"ExclusiveOrOfZerosAndOnes",
                    "--dims a,b,c --count n --test",
                    "a,b,c,n\n0,0,0,3\n0,1,1,3\n1,0,1,3\n1,1,0,3\n",
                    {},
                    0,
                    kTestHeader + kXorOfThrees,
                    ""},
        CommandCase{"ExclusiveOrOfLetters",
                    "--dims a,b,c --count n --test",
                    "a,b,c,n\nx,x,x,3\nx,y,y,3\ny,x,y,3\ny,y,x,3\n",
                    {},
                    0,
                    kTestHeader + kXorOfThrees,
                    ""},
        CommandCase{"IndependentDimensions",
                    "--dims a,b,c --count n --test",
                    "a,b,c,n\nx,u,p,1\nx,u,q,2\nx,u,r,3\nx,v,p,2\nx,v,q,4\nx,v,r,6\n"
                    "y,u,p,3\ny,u,q,6\ny,u,r,9\ny,v,p,6\ny,v,q,12\ny,v,r,18\n",
                    {},
                    0,
                    kTestHeader + "2x2x3,0,0,0,72,0,2,1,\n",
                    ""},
        // R: loglin(matrix(c(12, 7, 5, 20), 2), list(1, 2), eps = 1e-12 * 44)$lrt is
        // 8.67594261911413, and its upper tail 0.00322438036388975.
        CommandCase{"TwoByTwoAsLoglin",
                    "--dims a,b --count n --test",
                    "a,b,n\na1,b1,12\na1,b2,5\na2,b1,7\na2,b2,20\n",
                    {},
                    0,
                    kTestHeader + "2x2,142.24,142.24,0,44,8.675942619,1,0.003224380364,\n",
                    ""},
        CommandCase{"GroupsWithTheirShares",
                    "--dims a,b,c --count n --by g --test",
                    "g,a,b,c,n\nA,0,0,0,3\nA,0,1,1,3\nA,1,0,1,3\nA,1,1,0,3\nB,0,0,0,6\nB,1,1,1,6\n",
                    {},
                    0,
                    kGroupsOutput,
                    ""},
        CommandCase{"GroupsInAnotherRowOrder",
                    "--dims a,b,c --count n --by g --test",
                    "g,a,b,c,n\nA,1,1,0,3\nB,1,1,1,6\nA,1,0,1,3\nB,0,0,0,6\nA,0,0,0,3\nA,0,1,1,3\n",
                    {},
                    0,
                    kGroupsOutput,
                    ""},
        CommandCase{"Counts",
                    "--dims sector,size --count firms --by region",
                    "region,sector,size,firms\nNL,a,s,3\nBE,a,s,1\nNL,b,m,2\nBE,b,m,1\nNL,c,m,"
                    "4\nNL,b,s,0\nBE,a,m,1\nBE,b,s,1\n",
                    {},
                    0,
                    kRegionsOutput,
                    ""},
        CommandCase{"RecordsInAnotherOrder",
                    "--dims sector,size --by region",
                    "firm,region,size,sector\n1,NL,s,a\n2,BE,s,a\n3,NL,m,b\n4,NL,m,c\n5,BE,m,"
                    "b\n6,NL,s,a\n7,BE,m,a\n8,NL,m,c\n9,NL,m,c\n10,NL,s,a\n11,NL,m,c\n12,NL,m,"
                    "b\n13,BE,s,b\n",
                    {},
                    0,
                    kRegionsOutput,
                    ""},
        // What the shares leave of the pooled T (the (all) row's share above) is the T of the
        // table with the grouping as one more dimension.
        CommandCase{"GroupingAsOneMoreDimension",
                    "--dims region,sector,size --count firms",
                    "region,sector,size,firms\nNL,a,s,3\nBE,a,s,1\nNL,b,m,2\nBE,b,m,1\nNL,c,m,"
                    "4\nNL,b,s,0\nBE,a,m,1\nBE,b,s,1\n",
                    {},
                    0,
                    "shape,T,I,R,error\n2x3x2,-201.8,218.14,16.34,\n",
                    ""},
        // Wide rows: a header of the codes of four binary dimensions, and of two.
        CommandCase{"FourBitParity",
                    "",
                    "0000,0001,0010,0011,0100,0101,0110,0111,1000,1001,1010,1011,1100,1101,1110,"
                    "1111\n1,0,0,1,0,1,1,0,0,1,1,0,1,0,0,1\n",
                    {},
                    0,
                    "line,shape,T,I,R,error\n2,2x2x2x2,1000,1000,0,\n",
                    ""},
        CommandCase{"TwoBinaryDimensionsWithLabels",
                    "",
                    "who,00,01,10,11\nx,2,6,1,3\ny,1,-1,0,1\n",
                    {},
                    1,
                    "line,who,shape,T,I,R,error\n2,x,2x2,0,0,0,\n3,y,2x2,,,,\"Negative entry: the "
                    "entry for 01 (\"\"-1\"\") is below zero; entries are counts or "
                    "frequencies.\"\n",
                    ""},
        CommandCase{"DecimalCommasInASemicolonFile",
                    "--dims a,b --count n --test",
                    "a;b;n\nx;u;1,5\nx;v;0,5\ny;u;0,5\ny;v;1,5\n",
                    {},
                    0,
                    "shape;T;I;R;N;G2;df;p;error\n2x2;188,72;188,72;0;4;1,046496288;1;0,"
                    "3063154055;\n",
                    "threeway-measures: the likelihood-ratio test assumes counts, but some "
                    "entries are not whole numbers (the first at the table)\n"},
        // Each file's header finds its columns; the rows of all files make the table.
        CommandCase{"SeveralFilesPooled",
                    "--dims a,b --count n a.csv b.csv",
                    "",
                    {{"a.csv", "a,b,n\nx,u,3\nx,v,1\n"}, {"b.csv", "n;b;a\n1;u;y\n3;v;y\n"}},
                    0,
                    "shape,T,I,R,error\n2x2,188.72,188.72,0,\n",
                    ""},
        CommandCase{
            "ErrorsFailTheirGroupsOnly",
            "--dims sector,size --count firms --by region a.csv b.csv",
            "",
            {{"a.csv", "region,sector,size,firms\nNL,a,s,3\nBE,a,s,x\nNL,b,m,2\n"},
             {"b.csv", "region,sector,size,firms\nBE,b,m,1\nDE,,m,1\nFR,a,s,-1\nNL,a,m,4\n"}},
            1,
            "region,shape,T,I,R,share,error\nNL,2x2,152.01,152.01,0,,\nBE,,,,,,\"The "
            "count on line 3 of a.csv (\"\"x\"\") is not a number.\"\nDE,,,,,,\"The "
            "category in column \"\"sector\"\" on line 3 of b.csv is empty.\"\nFR,,,,,,"
            "\"The count on line 4 of b.csv (\"\"-1\"\") is negative; counts are zero or "
            "more.\"\n(all),,,,,,No table of all groups: 3 groups have errors in their "
            "rows.\n",
            ""},
        CommandCase{"DimsColumnMissingFromTheHeader",
                    "--dims a,c --count n",
                    "a,b,n\n1,2,3\n",
                    {},
                    2,
                    "shape,T,I,R,error\n",
                    "threeway-measures: standard input: the header has no column \"c\", which "
                    "--dims names\n"},
        CommandCase{"HeaderWithoutRows",
                    "--dims a,b --count n",
                    "a,b,n\n",
                    {},
                    1,
                    "shape,T,I,R,error\n",
                    "threeway-measures: standard input: no rows to compute\n"},
        CommandCase{"ByWithoutDims",
                    "--by g",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --by needs --dims: it names a column of long input (see "
                    "--help)\n"},
        CommandCase{"DimsOfOneColumn",
                    "--dims a",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --dims takes 2 to 8 column names separated by commas, "
                    "not \"a\" (see --help)\n"},
        CommandCase{"ColumnInTwoRoles",
                    "--dims a,b --by a",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: the column \"a\" is named by both --dims and --by; each "
                    "column has one role (see --help)\n"},
        CommandCase{"CellsWithDims",
                    "--dims a,b --cells 1 2 3 4 5 6 7 8",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --cells gives the eight values of one table and cannot "
                    "go with --dims (see --help)\n"}),
    CaseName);

}  // namespace
