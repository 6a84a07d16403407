/*
 * Appends each block stb hands over to the caller's vector, building the file in order.
 */
#include "image/stb_write_sink.h"

#include <cstdint>
#include <vector>

void AppendToByteVector(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
