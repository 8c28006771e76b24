#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "measures/entropy.h"
#include "measures/fit.h"
#include "measures/measures.h"
#include "measures/tests/literal_fit.h"

namespace {

using measures::CellTable;
using measures::ErrorKind;
using Random = std::mt19937_64;

std::string Hex(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string Describe(const CellTable& cells)
{
    std::string text;
    for (const float x : cells) text += Hex(x) + " ";
    return text;
}

// Bit for bit: tells -0 from 0 and compares NaNs by payload.
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::optional<ErrorKind> FastI(const measures::FitTable& table, double& bits)
{
    try {
        bits = measures::ComputeI(table);
        return std::nullopt;
    } catch (const measures::RunError& error) {
        return error.kind();
    }
}

// Both versions of I on the same fit table; the literal one reads rows 1 to 8. Returns the
// literal one's error.
std::optional<ErrorKind> ExpectSameI(const literal::FitTable& literalTable,
                                     const measures::FitTable& fastTable, const std::string& what)
{
    double fastBits = 0.0;
    const auto fastError = FastI(fastTable, fastBits);
    const literal::IOutcome slow = literal::ComputeI(literalTable);
    EXPECT_EQ(fastError, slow.error) << what;
    if (!slow.error && !fastError) {
        EXPECT_TRUE(SameBits(fastBits, slow.bits))
            << what << "I " << Hex(fastBits) << " != " << Hex(slow.bits);
    }
    return slow.error;
}

enum class Compared { Rejected, Screened, Yes };

// Runs both fits on the table, then both versions of I; outcome is the literal Run's error
// in either. Rejected: BuildProbabilityTable refused it. Screened: the literal fit still
// changed after passBound passes (below the real bound), so the table is left out rather than
// paid for in full.
Compared ExpectSameFit(const CellTable& cells, long passBound, std::optional<ErrorKind>& outcome)
{
    measures::ProbabilityTable p;
    try {
        p = measures::BuildProbabilityTable(cells);
    } catch (const measures::RunError&) {
        return Compared::Rejected;
    }
    const std::string what = "cells " + Describe(cells) + ": ";

    const literal::FitOutcome slow = literal::FitPairwiseModel(p, passBound);
    if (slow.error == ErrorKind::NoConvergence && passBound < literal::kPassBound) {
        return Compared::Screened;
    }
    std::optional<ErrorKind> fastError;
    measures::FitTable fast;
    try {
        fast = measures::FitPairwiseModel(p);
    } catch (const measures::RunError& error) {
        fastError = error.kind();
    }
    outcome = slow.error;
    EXPECT_EQ(fastError, slow.error) << what;
    // A fault or the pass bound ends the fit: only the kind of error is defined.
    if (fastError || slow.error) return Compared::Yes;

    EXPECT_EQ(fast.passes, slow.passes) << what;
    for (int row = 1; row <= 8; ++row) {
        const int cell = row - 1;
        EXPECT_TRUE(SameBits(fast.observed[cell], slow.table.observed[row])) << what << row;
        EXPECT_TRUE(SameBits(fast.estimate[cell], slow.table.estimate[row]))
            << what << "estimate of row " << row << ": " << Hex(fast.estimate[cell])
            << " != " << Hex(slow.table.estimate[row]);
        EXPECT_TRUE(SameBits(fast.previous[cell], slow.table.previous[row]))
            << what << "previous of row " << row << ": " << Hex(fast.previous[cell])
            << " != " << Hex(slow.table.previous[row]);
    }
    outcome = ExpectSameI(slow.table, fast, what);
    return Compared::Yes;
}

float Count(Random& random, int most)
{
    return static_cast<float>(std::uniform_int_distribution<int>(0, most)(random));
}

// A magnitude between 1e-30 and 1e30, evenly spread over the decades.
float Magnitude(Random& random)
{
    const double decade = std::uniform_real_distribution<double>(-30.0, 30.0)(random);
    return static_cast<float>(std::pow(10.0, decade));
}

float Sign(Random& random) { return std::bernoulli_distribution(0.5)(random) ? -1.0f : 1.0f; }

struct Family {
    const char* name;
    int tables;
    CellTable (*make)(Random& random, int index);
    long passBound;     // the literal fit's; below the real bound it screens tables out
    int leastCompared;  // tables that must be compared in full
    friend void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }
};

CellTable RandomCounts(Random& random, int index)
{
    // Small, medium and large counts in turn; small ones leave empty cells now and then.
    const int most = index % 3 == 0 ? 9 : index % 3 == 1 ? 1000 : 10'000'000;
    CellTable cells;
    for (float& x : cells) x = Count(random, most);
    return cells;
}

// Cell c is filled when bit c of the pattern is set.
CellTable ZeroPattern(int pattern, Random& random, bool ones)
{
    CellTable cells;
    for (int cell = 0; cell < 8; ++cell) {
        const bool filled = (pattern >> cell) & 1;
        cells[cell] = !filled ? 0.0f : ones ? 1.0f : 1.0f + Count(random, 99);
    }
    return cells;
}

CellTable ZeroPatternsOfOnes(Random& random, int index) { return ZeroPattern(index, random, true); }

CellTable ZeroPatternsOfCounts(Random& random, int index)
{
    return ZeroPattern(index, random, false);
}

CellTable WideMagnitudes(Random& random, int index)
{
    // Each cell on its own scale, or one scale for all counts of the table.
    CellTable cells;
    const float scale = Magnitude(random);
    for (float& x : cells) {
        x = index % 2 == 0 ? Magnitude(random) : scale * (1.0f + Count(random, 999));
    }
    return cells;
}

CellTable MixedSigns(Random& random, int index)
{
    CellTable cells;
    if (index % 2 == 0) {
        // One negative cell, small beside the others.
        for (float& x : cells) x = 1.0f + Count(random, 99);
        cells[index / 2 % 8] = -Count(random, 9);
    } else {
        // Entries that nearly cancel: the probabilities reach far beyond 1.
        for (float& x : cells) x = Sign(random) * Magnitude(random);
        float total = 0.0f;
        for (int cell = 0; cell < 7; ++cell) total += cells[cell];
        cells[7] = -total + Sign(random) * Magnitude(random) * 1e-6f * std::fabs(total);
    }
    return cells;
}

CellTable NeverConverging(Random&, int index)
{
    // Tables of both signs on which the fit keeps changing past the pass bound.
    constexpr CellTable kTables[] = {
        {1, -3, -7, -6, -8, -2, -7, 6},
        {46, 8, 77, 1, -4, 75, 43, 40},
        {0x1.b704ep-5f, 0x1.6f7aeep-6f, -0x1.02f89ap-20f, 0x1.9d4282p+3f, 0x1.80b17p-50f,
         -0x1.131e9p-72f, 0x1.92befcp-33f, -0x1.9fb138p+3f},
    };
    return kTables[index];
}

class FitDifferential : public testing::TestWithParam<Family> {};

TEST_P(FitDifferential, FastFitMatchesTheLiteralOneBitForBit)
{
    const Family& f = GetParam();
    Random random(std::hash<std::string>{}(f.name));
    int compared = 0;
    int rejected = 0;
    int screened = 0;
    int noConvergence = 0;
    int floatingPoint = 0;
    for (int index = 0; index < f.tables && !HasFailure(); ++index) {
        std::optional<ErrorKind> outcome;
        switch (ExpectSameFit(f.make(random, index), f.passBound, outcome)) {
            case Compared::Rejected:
                ++rejected;
                break;
            case Compared::Screened:
                ++screened;
                break;
            case Compared::Yes:
                ++compared;
                noConvergence += outcome == ErrorKind::NoConvergence;
                floatingPoint += outcome == ErrorKind::FloatingPoint;
                break;
        }
    }
    std::printf(
        "%s: %d tables compared (%d at the pass bound, %d faulted in the fit or in I), %d "
        "rejected by BuildProbabilityTable, %d screened out\n",
        f.name, compared, noConvergence, floatingPoint, rejected, screened);
    RecordProperty("compared", compared);
    if (!HasFailure()) {
        EXPECT_GE(compared, f.leastCompared);
    }
}

constexpr long kScreen = 50'000;

INSTANTIATE_TEST_SUITE_P(
    Tables, FitDifferential,
    testing::Values(Family{"RandomCounts", 1500, RandomCounts, literal::kPassBound, 1500},
                    Family{"ZeroPatternsOfOnes", 256, ZeroPatternsOfOnes, literal::kPassBound, 255},
                    Family{"ZeroPatternsOfCounts", 256, ZeroPatternsOfCounts, literal::kPassBound,
                           255},
                    Family{"WideMagnitudes", 1000, WideMagnitudes, literal::kPassBound, 1000},
                    Family{"MixedSigns", 600, MixedSigns, kScreen, 400},
                    Family{"NeverConverging", 3, NeverConverging, literal::kPassBound, 3}),
    [](const testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

// No table faults inside the fit: an update scales an observed sum (at most 2 x FLT_MAX) by
// previous / divisor, below 2^54 in magnitude, so no estimate exceeds about 1.3e55 and no step
// of a pass comes near overflowing (fit.cpp). A search for the largest estimate found this
// table: entries that nearly cancel give probabilities near FLT_MAX, a divisor that cancels
// too gives a share near 2^53, and an estimate of about -2.2e54 follows; still no step of the
// literal fit raises a flag.
TEST(FitDifferential, AnEstimateNearItsBoundDoesNotFault)
{
    constexpr CellTable kCells = {-0x1.6e83c8p-74f, 0x1.af3fdcp+18f, 0x1.37ed6ep+54f,
                                  -0x1.97fe0ep-18f, 0x1.22d81cp+2f,  0x1.f184b4p+5f,
                                  0x1.ac5c74p+1f,   -0x1.37ed6ep+54f};
    std::optional<ErrorKind> outcome;
    ASSERT_EQ(ExpectSameFit(kCells, literal::kPassBound, outcome), Compared::Yes);
    EXPECT_EQ(outcome, std::nullopt);
    const auto fit = measures::FitPairwiseModel(measures::BuildProbabilityTable(kCells));
    double largest = 0.0;
    for (const double estimate : fit.estimate) largest = std::max(largest, std::fabs(estimate));
    EXPECT_GT(largest, 1e54);
}

// Runs fault in I instead. On these entries of both signs, found by a search, the fit drives
// an estimate down to a subnormal before it ends, so that observed / estimate overflows; the
// literal Run must fault there, and the fast one with it.
TEST(FitDifferential, RunsWhoseIFaults)
{
    constexpr CellTable kTables[] = {
        {614, 999, 996, -705, 37, -193, 849, 102},
        {200, -170, 872, 157, 485, 968, 572, -550},
        {758, 55, 182, 942, 258, -499, 115, 682},
    };
    for (const CellTable& cells : kTables) {
        std::optional<ErrorKind> outcome;
        ASSERT_EQ(ExpectSameFit(cells, literal::kPassBound, outcome), Compared::Yes);
        EXPECT_EQ(outcome, ErrorKind::FloatingPoint) << Describe(cells);
    }
}

using Column = std::array<double, 8>;

// I of the same observed and estimate columns, the literal version's error.
std::optional<ErrorKind> ExpectSameIOf(const Column& observed, const Column& estimate,
                                       const std::string& what)
{
    literal::FitTable slow;
    measures::FitTable fast;
    for (int row = 1; row <= 8; ++row) {
        slow.observed[row] = fast.observed[row - 1] = observed[row - 1];
        slow.estimate[row] = fast.estimate[row - 1] = estimate[row - 1];
    }
    return ExpectSameI(slow, fast, what);
}

constexpr double kLeast = std::numeric_limits<double>::denorm_min();

struct FaultInI {
    const char* name;
    Column observed;
    Column estimate;
};

// Each step of I that can fault, made to fault by hand. A check of the estimates, of the
// quotients, of the last term alone, or for one kind of non-finite I misses some of them.
constexpr FaultInI kFaultsInI[] = {
    {"QuotientOverflows", {1.0}, {kLeast}},
    {"QuotientFallsToZeroAndItsLogarithmIsMinusInfinity", {kLeast}, {1e300}},
    {"InfinitiesOfBothSignsMakeANaN", {1.0, kLeast}, {kLeast, 1e300}},
    {"ProductOverflows", {1e308}, {1e300}},
    {"DivisionByLn2Overflows", {1e308}, {2.2e307}},
    {"SumOverflows", {1e308, 1e308}, {5e307, 5e307}},
    {"LaterFiniteTermsKeepTheInfinity", {1.0, 0.5, 0.25}, {kLeast, 0.25, 0.5}},
};

TEST(ComputeIDifferential, EveryFaultingStepFaultsBothVersions)
{
    for (const FaultInI& c : kFaultsInI) {
        EXPECT_EQ(ExpectSameIOf(c.observed, c.estimate, c.name), ErrorKind::FloatingPoint)
            << c.name;
    }
}

// I alone, on fit tables made by hand: zero, negative, subnormal and huge values, where the
// quotient can overflow.
TEST(ComputeIDifferential, FastIMatchesTheLiteralOneBitForBit)
{
    Random random(4);
    constexpr double kValues[] = {0.0,      -0.0,   -0.25,
                                  0.125,    1.0,    3.0e38,
                                  1.0e-300, kLeast, std::numeric_limits<double>::min() / 3.0};
    std::uniform_int_distribution<int> pick(0, std::size(kValues) - 1);
    int faulted = 0;
    constexpr int kTables = 3000;
    for (int index = 0; index < kTables && !HasFailure(); ++index) {
        Column observed;
        Column estimate;
        for (int row = 0; row < 8; ++row) {
            observed[row] = kValues[pick(random)];
            estimate[row] = kValues[pick(random)];
        }
        faulted +=
            ExpectSameIOf(observed, estimate, "table " + std::to_string(index) + ": ").has_value();
    }
    std::printf("ComputeI: %d tables compared (%d faulted)\n", kTables, faulted);
    // Both paths must be taken.
    EXPECT_GT(faulted, 0);
    EXPECT_LT(faulted, kTables);
}

}  // namespace
