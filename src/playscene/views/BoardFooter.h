#pragma once

namespace kw {

// The size of the current level's board, and the side of its cells in UI pixels.
class Coordinate {
public:
    void width(int columns) { mBoardWidth = columns; }
    void height(int rows) { mBoardHeight = rows; }

    float SizeX() const;
    float SizeY() const;

    int mBoardWidth = 9;
    int mBoardHeight = 9;
};

// The layout metrics of the board, set when a screen is measured.
struct BoardFooter {
    static float CellWorldSize() { return PixelF * Pix2InvScrHeight; }

    // The side of a cell, in UI pixels.
    static inline float PixelF = 52;
    static inline float zoom = 1;
    // World units in one UI pixel.
    static inline float Pix2InvScrHeight = 0.01f;
    // The scale of items and covers, which are drawn for a cell of 64.
    static inline float zoomTree = 1;
    // The scale of goal icons.
    static inline float zoomGoal = 0.82f;
    // The scale of effects that were made for a UI height of 1280.
    static inline float PixSpriteScale = 1;
    // Set at each level load.
    static inline Coordinate coordinate;
};

inline float Coordinate::SizeX() const {
    return BoardFooter::zoom * BoardFooter::PixelF;
}
inline float Coordinate::SizeY() const {
    return BoardFooter::zoom * BoardFooter::PixelF;
}

}  // namespace kw
