/*
 * Shrinks a picture by a whole factor while its rows arrive one by one, top to bottom. AddRow adds
 * each pixel to its block's sums; when a block row is complete, FinishBlockRow writes the averages
 * and clears the sums for the next.
 */
#include "image/block_average.h"

#include <algorithm>

BlockAverage::BlockAverage(Size picture, int factor)
    : m_picture(picture)
    , m_factor(std::max(factor, 1))
{
    // Rounds up so partial edge blocks keep a pixel: width 10 at factor 4 gives 13 / 4 = 3.
    const Size scaled{(picture.width + m_factor - 1) / m_factor, (picture.height + m_factor - 1) / m_factor};
    m_sums.assign(static_cast<std::size_t>(scaled.width) * 4, 0);
    m_result = {scaled, std::vector<std::uint8_t>(static_cast<std::size_t>(scaled.width) * scaled.height * 4)};
}

void BlockAverage::AddRow(const std::uint8_t* row)
{
    // Surplus rows are dropped, as they would be written past the result.
    if (m_blockRow >= m_result.size.height) {
        return;
    }
    for (int x = 0; x < m_picture.width; ++x) {
        const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
        std::uint64_t* sum = m_sums.data() + static_cast<std::size_t>(x / m_factor) * 4;
        const std::uint64_t alpha = pixel[3];
        // Weighting by alpha keeps the colour of transparent pixels out of the average.
        sum[0] += pixel[0] * alpha;
        sum[1] += pixel[1] * alpha;
        sum[2] += pixel[2] * alpha;
        sum[3] += alpha;
    }
    // The last block may be short: with height 10 and factor 4, 2 * 4 + 2 finishes it after two
    // rows.
    if (++m_rowsInBlock == m_factor || m_blockRow * m_factor + m_rowsInBlock == m_picture.height) {
        FinishBlockRow();
    }
}

void BlockAverage::FinishBlockRow()
{
    std::uint8_t* out = m_result.pixels.data() + static_cast<std::size_t>(m_blockRow) * m_result.size.width * 4;
    for (int x = 0; x < m_result.size.width; ++x) {
        std::uint64_t* sum = m_sums.data() + static_cast<std::size_t>(x) * 4;
        const int columns = std::min(m_factor, m_picture.width - x * m_factor);
        const std::uint64_t pixels = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(m_rowsInBlock);
        const std::uint64_t alpha = sum[3];
        for (int c = 0; c < 3; ++c) {
            // Adding half the divisor rounds to nearest; a fully transparent block would divide by
            // zero, so it becomes 0.
            out[x * 4 + c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((sum[c] + alpha / 2) / alpha);
        }
        out[x * 4 + 3] = static_cast<std::uint8_t>((alpha + pixels / 2) / pixels);
        std::fill(sum, sum + 4, 0);
    }
    m_rowsInBlock = 0;
    ++m_blockRow;
}
