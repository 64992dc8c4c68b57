/*
 * Derives the bilinear low-pass coefficients from fc / fs, and passes the input through from half
 * the rate on.
 */
#include "product_editor/OnePoleLowPass.h"

#include <cmath>

void OnePoleLowPass::setCutoff (double fraction)
{
    if (fraction >= 0.5)
    {
        b0 = 1.0;
        b1 = 0.0;
        a1 = 0.0;
        return;
    }

    const auto k = 1.0 / std::tan (M_PI * fraction);
    b0 = b1 = 1.0 / (1.0 + k);
    a1 = (k - 1.0) / (k + 1.0);
}
