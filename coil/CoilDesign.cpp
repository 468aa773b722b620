#include "CoilDesign.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace CoilDesign {

namespace {

constexpr double Pi = std::numbers::pi;
// μ0 in µH/mm: 4π·10⁻⁷ H/m = 4π·10⁻⁴ µH/mm.
constexpr double Mu0 = 4e-4 * Pi;

// Second antiderivative of ln t, t² ln t / 2 − 3 t² / 4, used for the mean of ln|u| over two
// bands of width 1 whose centres are k apart.
double lnSecond(double t)
{
    return t > 0 ? t * t * std::log(t) / 2 - 0.75 * t * t : 0;
}

// Rosa's H sums, over every pair of turns k pitches apart, the difference between the mutual
// inductance of two circles and of two current-sheet bands. For k ≪ D both follow
// μ0 a (ln(8a / s) − 2) with s the distance, so the difference is μ0 a F(k) with
// F(k) = (mean of ln|u| over the bands) − ln k, the mean being the second difference of
// lnSecond. H = −(2 / N) Σ (N − k) F(k).
double rosaHSum(int N)
{
    double sum = 0;
    for (int k = 1; k < N; ++k) {
        const double f = lnSecond(k + 1) + lnSecond(k - 1) - 2 * lnSecond(k) - std::log(k);
        sum += (N - k) * f;
    }
    return -2.0 / N * sum;
}

// Above this many turns the sum is replaced by its asymptotic series (Knight), which agrees
// with it to 1e-8 there.
constexpr int RosaSumLimit = 64;

// Self inductance (µH) of a circular filament of radius r standing for a cell of section
// dr × dz, by the geometric mean distance of the rectangle, 0.2235 (dr + dz).
double cellSelf(double r, double dr, double dz)
{
    return Mu0 * r * (std::log(8 * r / (0.2235 * (dr + dz))) - 2);
}

// Filament sum on nr × nz cells: each cell is one circle at its centre carrying N / (nr nz)
// turns. Mutual terms depend only on the two radii and on the axial distance in whole
// cells, which occurs (nz − k) times each way.
//
// For each pair of radii the mutual inductances of all axial distances are worked out
// together: the arithmetic-geometric means of the whole row advance in step, so the square
// roots of different distances overlap instead of waiting on one another. A mean that has
// settled only moves by rounding while the others finish.
double filamentSum(double N, double l, double D, double h, int nr, int nz)
{
    const double dr = h / nr;
    const double dz = l / nz;
    const double rIn = (D - h) / 2;
    std::vector<double> a(nz), b(nz), sum(nz), kk(nz), mutual(nz);
    double total = 0;
    for (int i = 0; i < nr; ++i) {
        const double ri = rIn + (i + 0.5) * dr;
        for (int j = i; j < nr; ++j) {
            const double rj = rIn + (j + 0.5) * dr;
            // Maxwell's formula as in fnMutualCircles, on the row k = first … nz − 1.
            const int first = i == j ? 1 : 0;
            for (int k = first; k < nz; ++k) {
                const double z = k * dz;
                const double m = 4 * ri * rj / ((ri + rj) * (ri + rj) + z * z);
                kk[k] = std::sqrt(m);
                a[k] = 1;
                b[k] = std::sqrt(1 - m);
                sum[k] = m / 2;
            }
            double power = 0.5;
            for (int n = 0; n < 40; ++n) {
                bool settled = true;
                for (int k = first; k < nz; ++k)
                    settled = settled && !(std::abs(a[k] - b[k]) > 1e-15 * a[k]);
                if (settled)
                    break;
                power *= 2;
                for (int k = first; k < nz; ++k) {
                    const double c = (a[k] - b[k]) / 2;
                    const double an = (a[k] + b[k]) / 2;
                    b[k] = std::sqrt(a[k] * b[k]);
                    a[k] = an;
                    sum[k] += power * c * c;
                }
            }
            const double scale = Mu0 * std::sqrt(ri * rj);
            for (int k = first; k < nz; ++k) {
                const double K = Pi / (2 * a[k]);
                const double E = K * (1 - sum[k]);
                mutual[k] = scale * ((2 / kk[k] - kk[k]) * K - 2 / kk[k] * E);
            }
            if (first == 1)
                mutual[0] = cellSelf(ri, dr, dz);
            double pair = 0;
            for (int k = 0; k < nz; ++k) {
                const double weight = k == 0 ? nz : 2.0 * (nz - k);
                pair += weight * mutual[k];
            }
            total += (i == j ? 1 : 2) * pair;
        }
    }
    const double perCell = N / (double(nr) * nz);
    return total * perCell * perCell;
}

} // namespace

Elliptic fnElliptic(double m)
{
    // K = π / (2 AGM(1, k')); E = K (1 − Σ 2^(n−1) c_n²) with c_0 = k. The means converge
    // quadratically; the loop stops once they agree to a few units in the last place, since
    // rounding can keep them one unit apart for ever.
    double a = 1;
    double b = std::sqrt(1 - m);
    double sum = m / 2;
    double power = 0.5;
    for (int n = 0; n < 40 && std::abs(a - b) > 1e-15 * a; ++n) {
        const double c = (a - b) / 2;
        const double an = (a + b) / 2;
        b = std::sqrt(a * b);
        a = an;
        power *= 2;
        sum += power * c * c;
    }
    const double K = Pi / (2 * a);
    return {K, K * (1 - sum)};
}

double fnNagaoka(double l, double D)
{
    // k² = D² / (D² + l²); K_N = 4 / (3π k') [ (k'² / k²)(K − E) + E − k ].
    const double m = D * D / (D * D + l * l);
    const double k = std::sqrt(m);
    const double kp2 = 1 - m;
    const Elliptic e = fnElliptic(m);
    return 4 / (3 * Pi * std::sqrt(kp2)) * (kp2 / m * (e.K - e.E) + e.E - k);
}

double fnCurrentSheet(double N, double l, double D)
{
    return Mu0 * Pi * D * D * N * N / (4 * l) * fnNagaoka(l, D);
}

double fnRosaG(double d, double p)
{
    return 1.25 - std::log(2 * p / d);
}

double fnRosaH(double N)
{
    const int n = std::max(1, int(std::lround(std::min(N, 1e9))));
    if (n <= RosaSumLimit)
        return rosaHSum(n);
    const double x = n;
    return std::log(2 * Pi) - 1.5 - std::log(x) / (6 * x) - 0.33084236 / x
            - 1 / (120 * std::pow(x, 3)) + 1 / (504 * std::pow(x, 5));
}

double fnSingleLayer(double N, double l, double D, double d)
{
    const double p = l / N;
    return fnCurrentSheet(N, l, D) - Mu0 * D / 2 * N * (fnRosaG(d, p) + fnRosaH(N));
}

double fnMutualCircles(double r1, double r2, double z)
{
    // Maxwell: M = μ0 √(r1 r2) [(2/k − k) K(k²) − (2/k) E(k²)],
    // k² = 4 r1 r2 / ((r1 + r2)² + z²).
    const double m = 4 * r1 * r2 / ((r1 + r2) * (r1 + r2) + z * z);
    const double k = std::sqrt(m);
    const Elliptic e = fnElliptic(m);
    return Mu0 * std::sqrt(r1 * r2) * ((2 / k - k) * e.K - 2 / k * e.E);
}

double fnMultiLayer(double N, double l, double D, double h)
{
    // About 32 near-square cells on the coarse grid, then twice as many each way; the error
    // of the cell sum falls with the square of the cell size.
    constexpr int Cells = 32;
    // Very long or very flat sections get elongated cells rather than an endless sum.
    constexpr double MaxRadial = 128;
    constexpr double MaxAxial = 512;
    const int nr = int(std::clamp(std::round(std::sqrt(Cells * h / l)), 1.0, MaxRadial));
    const int nz = int(std::clamp(std::round(nr * l / h), 1.0, MaxAxial));
    const double coarse = filamentSum(N, l, D, h, nr, nz);
    const double fine = filamentSum(N, l, D, h, 2 * nr, 2 * nz);
    return fine + (fine - coarse) / 3;
}

double fnFlatSpiral(double N, double dIn, double dOut)
{
    const double a = (dIn + dOut) / 4; // mean radius
    const double c = (dOut - dIn) / 2; // radial width
    constexpr double MmPerInch = 25.4;
    return a * a * N * N / (8 * a + 11 * c) / MmPerInch;
}

double fnSquareSpiral(double N, double dIn, double dOut)
{
    const double avg = (dIn + dOut) / 2;
    const double fill = (dOut - dIn) / (dOut + dIn);
    return 2.34 * Mu0 * N * N * avg / (1 + 2.75 * fill);
}

double fnToroid(double N, double dIn, double dOut, double h)
{
    return Mu0 * N * N * h * std::log(dOut / dIn) / (2 * Pi);
}

} // namespace CoilDesign
