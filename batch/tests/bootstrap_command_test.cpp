// Bootstrap intervals through the command: their columns with and without the test, wide rows
// and groups, the stream of each row, entries that are not counts, resamples without a fit,
// BCa's partial intervals and the options' limits. A fixed seed gives fixed texts.
#include <string>

#include "batch/tests/command_case.h"

namespace {

const std::string kWideHeader = "line,journal,T,I,R,T_low,T_high,I_low,I_high,R_low,R_high,error\n";
const std::string kAlphaAndGamma =
    "journal,000,001,010,011,100,101,110,111\n"
    "Alpha,10,20,30,40,50,60,70,80\n"
    "Gamma,25,17,12,30,9,14,22,41\n";
const std::string kAlphaSeed1 = "2,Alpha,-1.22,0.95,-0.27,-15,0.48,0.01,15.11,-2.08,1.21,\n";

// Two groups of three binary dimensions; B's counts are whole, A's are not on line 13.
const std::string kGroupsOfRecords =
    "g,x,y,z\nA,0,0,0\nA,0,1,1\nA,1,0,1\nA,1,1,0\nB,0,0,0\n"
    "B,1,1,1\nB,0,1,0\nA,0,0,0\nB,1,0,1\nA,1,1,1\n";
// The same records, each group's rows in another order, the groups' first rows kept in order.
const std::string kGroupsReordered =
    "g,x,y,z\nA,1,1,1\nB,1,0,1\nA,0,0,0\nA,1,1,0\nA,1,0,1\n"
    "B,0,1,0\nA,0,1,1\nB,1,1,1\nB,0,0,0\nA,0,0,0\n";
const std::string kGroupsOutput =
    "g,shape,T,I,R,N,G2,df,p,T_low,T_high,I_low,I_high,R_low,R_high,share,error\n"
    "A,2x2x2,-503.26,540.85,37.59,6,4.498681157,1,0.03392100579,-918.3,459.15,0,918.3,-349.98,"
    "459.15,-301.96,\n"
    "B,2x2x2,0,0,0,4,0,1,1,0,811.28,0,0,0,811.28,0,\n"
    "(all),2x2x2,-217.39,239.04,21.65,10,3.313741931,1,0.06870288707,-569.7,353.93,0,579.34,"
    "-324.6,353.93,84.57,\n";

// Long format, one record per cell with its count in n. The categories are a and b rather than 0
// and 1, so CodeFor sends the table to the engine. Cells aaa and bbb take first and last, and the
// other six hold 50 each.
std::string LongCounts(const std::string& first, const std::string& last)
{
    return "x,y,z,n\na,a,a," + first + "\na,a,b,50\na,b,a,50\na,b,b,50\nb,a,a,50\nb,a,b,50\n" +
           "b,b,a,50\nb,b,b," + last + "\n";
}

const std::string kNotCountsRows =
    "f,000,001,010,011,100,101,110,111\n"
    "freq,0.1,0.2,0.05,0.05,0.1,0.2,0.2,0.1\n"
    "neg,10,20,-30,40,50,60,70,80\n"
    "bad,10,20,x,40,50,60,70,80\n";

// Each case gives its name, the arguments, standard input, named files with their contents, the
// exit status, the expected output and the expected messages. Status 0 means every row gave every
// column, 1 that some row lacks one, and 2 that an option was refused and nothing was written. The
// case with ";" and "2,5" drops the intervals of B and the pooled table but keeps A's. The
// four-dimension case adds the shape column.
INSTANTIATE_TEST_SUITE_P(
    Bootstrap, Command,
    testing::Values(
        CommandCase{"WideRowsGetTheirIntervals",
                    "--bootstrap 1000",
                    kAlphaAndGamma,
                    {},
                    0,
                    kWideHeader + kAlphaSeed1 +
                        "3,Gamma,-7.74,11.61,3.87,-50.38,12.77,0.04,53.2,-6.95,20.46,\n",
                    ""},
        // The seed and the confidence given as the defaults change nothing.
        CommandCase{"DefaultsSpelledOut",
                    "--bootstrap 1000 --seed 1 --confidence 0.95 --interval percentile",
                    kAlphaAndGamma.substr(0, kAlphaAndGamma.find("Gamma")),
                    {},
                    0,
                    kWideHeader + kAlphaSeed1,
                    ""},
        CommandCase{"AnotherSeedDrawsOtherResamples",
                    "--bootstrap 1000 --seed 2",
                    kAlphaAndGamma.substr(0, kAlphaAndGamma.find("Gamma")),
                    {},
                    0,
                    kWideHeader + "2,Alpha,-1.22,0.95,-0.27,-15.47,0.46,0,15.43,-2.02,1.11,\n",
                    ""},
        CommandCase{"AfterTheTestsColumnsAtALowerConfidence",
                    "--bootstrap 200 --test --confidence 0.5 --seed 7",
                    "10,20,30,40,50,60,70,80\n",
                    {},
                    0,
                    "line,T,I,R,N,G2,df,p,T_low,T_high,I_low,I_high,R_low,R_high,error\n"
                    "1,-1.22,0.95,-0.27,360,0.4728483045,1,0.4916797254,-4.36,-0.79,0.63,4.17,"
                    "-0.57,0.04,\n",
                    ""},
        // The same line of two files draws from two streams; the output keeps ";" and ",".
        CommandCase{
            "SameLineOfTwoFiles",
            "--bootstrap 100 a.csv b.csv",
            "",
            {{"a.csv", "10;20;30;40;50;60;70;80\n"}, {"b.csv", "10;20;30;40;50;60;70;80\n"}},
            0,
            "file;line;label;T;I;R;T_low;T_high;I_low;I_high;R_low;R_high;error\n"
            "a.csv;1;;-1,22;0,95;-0,27;-13,14;1,19;0;12,51;-2,31;1,24;\n"
            "b.csv;1;;-1,22;0,95;-0,27;-10,68;1,21;0;10,12;-2,41;1,45;\n",
            ""},
        CommandCase{"FourDimensionsByTheEngine",
                    "--bootstrap 200",
                    "0000,0001,0010,0011,0100,0101,0110,0111,1000,1001,1010,1011,1100,1101,1110,"
                    "1111\n310,42,88,39,120,45,37,14,205,33,61,22,95,28,40,61\n",
                    {},
                    0,
                    "line,shape,T,I,R,T_low,T_high,I_low,I_high,R_low,R_high,error\n"
                    "2,2x2x2x2,3.96,6.39,-2.43,-2.35,17.04,1.85,18.15,-6.94,0.62,\n",
                    ""},
        // BCa gives I and R; every resample of T lies at or above the table's own -1000.
        CommandCase{"BcaWritesTheIntervalsItGives",
                    "--bootstrap 1000 --interval bca",
                    "3,0,0,3,0,3,3,0\n",
                    {},
                    1,
                    "line,T,I,R,T_low,T_high,I_low,I_high,R_low,R_high,error\n"
                    "1,-1000,1000,0,,,956.65,1000,-30.91,30.91,No BCa interval for T: every "
                    "resample lies at or above the table's own value.\n",
                    ""},
        // Frequencies and negative entries keep their measures; a failed Run has no intervals.
        CommandCase{"EntriesThatAreNotCounts",
                    "--bootstrap 100",
                    kNotCountsRows,
                    {},
                    1,
                    "line,f,T,I,R,T_low,T_high,I_low,I_high,R_low,R_high,error\n"
                    "2,freq,4.72,4.08,8.8,,,,,,,\"No intervals: the entry for 000 (\"\"0.1\"\") "
                    "is not a whole number; the bootstrap resamples counts.\"\n"
                    "3,neg,264.8,6.74,271.54,,,,,,,\"No intervals: the entry for 010 "
                    "(\"\"-30\"\") is negative; the bootstrap resamples counts.\"\n"
                    "4,bad,,,,,,,,,,\"Type mismatch: the entry for 010 (\"\"x\"\") is not a "
                    "number.\"\n",
                    ""},
        // The engine's fit meets its pass bound on resamples that empty cells aaa and bbb.
        CommandCase{"MoreThanOnePercentWithoutAFit",
                    "--dims x,y,z --count n --bootstrap 100",
                    LongCounts("1", "1"),
                    {},
                    1,
                    "shape,T,I,R,T_low,T_high,I_low,I_high,R_low,R_high,error\n"
                    "2x2x2,-136.02,0,-136.02,,,,,,,17 of 100 resamples gave no fit.\n",
                    ""},
        CommandCase{"GroupsAndThePooledTable",
                    "--dims x,y,z --by g --bootstrap 100 --test",
                    kGroupsOfRecords,
                    {},
                    0,
                    kGroupsOutput,
                    ""},
        CommandCase{"GroupsRowsInAnotherOrder",
                    "--dims x,y,z --by g --bootstrap 100 --test",
                    kGroupsReordered,
                    {},
                    0,
                    kGroupsOutput,
                    ""},
        CommandCase{"CountNotWholeNamesItsLine",
                    "--dims x,y,z --count n --by g --bootstrap 100",
                    "g;x;y;z;n\nA;0;0;0;12\nA;0;0;1;7\nB;0;0;0;3\nA;0;1;0;9\nA;0;1;1;15\n"
                    "A;1;0;0;4\nA;1;0;1;11\nA;1;1;0;8\nA;1;1;1;20\nB;0;0;1;5\nB;0;1;0;6\n"
                    "B;0;1;1;2,5\nB;1;0;0;7\nB;1;0;1;8\nB;1;1;0;4\nB;1;1;1;9\n",
                    {},
                    1,
                    "g;shape;T;I;R;T_low;T_high;I_low;I_high;R_low;R_high;share;error\n"
                    "A;2x2x2;-8,86;12,24;3,38;-100,23;13,61;0,03;102,44;-15,72;22,16;-5,84;\n"
                    "B;2x2x2;-41,45;41,72;0,27;;;;;;;-14,13;\"No intervals: the count on line "
                    "13 (\"\"2,5\"\") is not a whole number; the bootstrap resamples counts.\"\n"
                    "(all);2x2x2;0,52;0,02;0,54;;;;;;;20,5;\"No intervals: the count on line 13 "
                    "(\"\"2,5\"\") is not a whole number; the bootstrap resamples counts.\"\n",
                    ""},
        CommandCase{"NoResamples",
                    "--bootstrap 0",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --bootstrap \"0\": the number of resamples must be from "
                    "100 to 1000000 (see --help)\n"},
        CommandCase{"ResamplesAboveTheLimit",
                    "--bootstrap 1000001",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --bootstrap \"1000001\": the number of resamples must be "
                    "from 100 to 1000000 (see --help)\n"},
        CommandCase{"ResamplesNotANumber",
                    "--bootstrap 1e3",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --bootstrap takes a whole number of resamples, not "
                    "\"1e3\" (see --help)\n"},
        CommandCase{"ConfidenceOfOne",
                    "--bootstrap 100 --confidence 1",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --confidence \"1\": the confidence level must lie between "
                    "0 and 1 (see --help)\n"},
        CommandCase{"ConfidenceAsAPercentage",
                    "--bootstrap 100 --confidence 95%",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --confidence takes a level between 0 and 1, such as "
                    "0.95, not \"95%\" (see --help)\n"},
        CommandCase{"NegativeSeed",
                    "--bootstrap 100 --seed -1",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --seed takes a whole number, 0 or more, not \"-1\" (see "
                    "--help)\n"},
        CommandCase{"UnknownInterval",
                    "--bootstrap 100 --interval basic",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --interval takes \"percentile\" or \"bca\", not "
                    "\"basic\" (see --help)\n"},
        CommandCase{"SeedWithoutBootstrap",
                    "--seed 3",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --seed needs --bootstrap: it sets its intervals (see "
                    "--help)\n"}),
    CaseName);

}  // namespace
