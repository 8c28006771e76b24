/*
 * Turns the eight entries of a three-dimensional table into probabilities and from them computes
 * T, the three-way mutual information in bits. BuildProbabilityTable adds the entries in one fixed
 * single-precision order and divides each by that total. ComputeT then asks ComputeEntropies for
 * the joint entropy and six margin entropies, and combines them. Cells are addressed by
 * three-digit codes through CellIndex: the first digit is A, the second B and the third C. Each
 * failing step throws a RunError of its own kind.
 */
#include <cmath>

#include "measures/entropy.h"
#include "measures/measures.h"

namespace measures {
namespace {

float P(const ProbabilityTable& p, std::string_view cellCode) { return p[CellIndex(cellCode)]; }

float X(const CellTable& x, std::string_view cellCode) { return x[CellIndex(cellCode)]; }

}  // namespace

float TotalOfEntries(const CellTable& x)
{
    // Each partial sum is rounded to single, so the order decides N for large counts.
    return ((((((X(x, "010") + X(x, "001")) + X(x, "100")) + X(x, "011")) + X(x, "110")) +
             X(x, "101")) +
            X(x, "111")) +
           X(x, "000");
}

ProbabilityTable BuildProbabilityTable(const CellTable& x)
{
    const float total = TotalOfEntries(x);
    if (!std::isfinite(total)) {
        throw RunError(ErrorKind::Overflow,
                       "Overflow: the total of the entries is beyond the single-precision range.");
    }
    // A NaN or infinite total has already thrown Overflow above, so only an exact zero gets here;
    // entries 3 and -3 with the rest zero end here.
    if (total == 0.0f) {
        throw RunError(ErrorKind::DivisionByZero, "Division by zero: the entries add up to zero.");
    }
    ProbabilityTable p{};
    for (int cell = 0; cell < 8; ++cell) {
        p[cell] = x[cell] / total;
        // Entries of both signs can leave a total close to zero.
        if (!std::isfinite(p[cell])) {
            throw RunError(ErrorKind::Overflow,
                           "Overflow: a cell's share of the total is beyond the single-precision "
                           "range.");
        }
    }
    return p;
}

double EntropyBits(std::initializer_list<float> probabilities)
{
    const double ln2 = std::log(2.0);
    double h = 0.0;
    for (const float q : probabilities) {
        // Zero and negative shares, which negative entries can leave, add nothing. For {0.5, 0.5},
        // each term is -(0.5 × ln 0.5) / ln 2 = 0.5, so h = 1 bit.
        if (q > 0.0f) {
            const double l = std::log(static_cast<double>(q));
            const double product = q * l;
            h = h - product / ln2;
        }
    }
    return h;
}

Entropies ComputeEntropies(const ProbabilityTable& p)
{
    const auto q = [&p](std::string_view cellCode) { return P(p, cellCode); };
    // Margin sums are singles, grouped and ordered as written.
    Entropies h;
    h.abc = EntropyBits(
        {q("010"), q("001"), q("100"), q("011"), q("110"), q("101"), q("111"), q("000")});
    // Each pair differs only in the first digit, so these are the B-C margins summed over A; AB
    // pairs differ in the last digit, AC pairs in the middle one.
    h.bc = EntropyBits(
        {q("010") + q("110"), q("001") + q("101"), q("011") + q("111"), q("100") + q("000")});
    h.ab = EntropyBits(
        {q("010") + q("011"), q("100") + q("101"), q("110") + q("111"), q("001") + q("000")});
    h.ac = EntropyBits(
        {q("001") + q("011"), q("100") + q("110"), q("101") + q("111"), q("010") + q("000")});
    // Each group shares one digit: B groups on the middle digit, C on the last, A on the first.
    h.b = EntropyBits({((q("001") + q("100")) + q("101")) + q("000"),
                       ((q("010") + q("011")) + q("110")) + q("111")});
    h.c = EntropyBits({((q("010") + q("100")) + q("110")) + q("000"),
                       ((q("001") + q("011")) + q("101")) + q("111")});
    h.a = EntropyBits({((q("010") + q("001")) + q("011")) + q("000"),
                       ((q("100") + q("110")) + q("101")) + q("111")});
    return h;
}

double ComputeT(const ProbabilityTable& p)
{
    const Entropies h = ComputeEntropies(p);
    // T = H(A)+H(B)+H(C) − H(AB) − H(AC) − H(BC) + H(ABC). For a uniform table this is 1+1+1 −
    // 2−2−2 + 3 = 0.
    const double t = (((((h.b + h.c) + h.a) - h.bc) - h.ab) - h.ac) + h.abc;
    // Only a margin sum beyond the single range (entries of both signs) makes T infinite.
    if (!std::isfinite(t)) {
        throw RunError(ErrorKind::Overflow,
                       "Overflow: a margin of the table is beyond the single-precision range.");
    }
    return t;
}

}  // namespace measures
