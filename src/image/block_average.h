#pragma once

#include "image/image.h"

#include <cstdint>
#include <vector>

// Shrinks a picture by a whole factor n as its RGBA rows stream by: each
// n × n block (smaller at the right and bottom edges) becomes the mean of its
// pixels, weighted by alpha so transparent pixels lend no colour. Holds one
// row of sums, never the picture.
class BlockAverage {
public:
    BlockAverage(Size picture, int factor);

    Size ScaledSize() const { return m_result.size; }
    // The next row of the picture, picture.width × 4 bytes.
    void AddRow(const std::uint8_t* row);
    // The shrunk picture, once every row was added.
    RgbaImage Take() { return std::move(m_result); }

private:
    void FinishBlockRow();

    Size m_picture;
    int m_factor;
    int m_rowsInBlock = 0;
    int m_blockRow = 0;
    std::vector<std::uint64_t> m_sums; // alpha-weighted red, green, blue, then alpha, per output pixel
    RgbaImage m_result;
};
