// Small angle helpers of the chord arcs.
#pragma once

// The arc cosine in radians for -1 < x < 1, 0 for x = 1 and wherever
// 1 - x^2 <= 0 (so also for x = -1).
double ArcCosOrZero(double x);
// The larger of a and b (a when equal).
double MaxDoubleByValue(double a, double b);
// The smaller of a and b (b when equal).
double MinDoubleByValue(double a, double b);
