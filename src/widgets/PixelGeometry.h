#pragma once

namespace dravik {

// Whole-pixel geometry of the widgets' rules: x to the right, y downwards.
struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; } // one past the last column
    int bottom() const { return top + height; }
    bool operator==(const PixelRect&) const = default;
};

} // namespace dravik
