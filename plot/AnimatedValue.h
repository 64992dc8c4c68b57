#pragma once

/** A value that glides towards a target, one frame at a time.

    The glide does not depend on the frame rate: over any stretch of time the
    remaining distance shrinks by the same factor, whatever the frames in
    between. In 10 ms the value covers the fraction 2^(-rate x 0.01) of the
    remaining distance, so a smaller rate moves faster. Within 1e-5 of the
    target it counts as arrived and snaps to it.

    Owned by one thread (a plot's render thread); not thread-safe.
*/
class AnimatedValue
{
public:
    explicit AnimatedValue (double initialRate) noexcept   : rate (initialRate) {}

    void setTarget (double newTarget) noexcept          { target = newTarget; }
    void setRate (double newRate) noexcept              { rate = newRate; }

    /** Advances the value by dt seconds. */
    void step (double dt) noexcept;

    void jumpToTarget() noexcept                        { current = target; }

    bool hasArrived() const noexcept;
    double getCurrent() const noexcept                  { return current; }
    double getTarget() const noexcept                   { return target; }

    static constexpr double threshold = 1.0e-5;

private:
    double target = 0.0, current = 0.0, rate;
};
