#pragma once

// stb's write callback that appends the bytes to the std::vector<std::uint8_t>
// the context points to.
void AppendToByteVector(void* context, void* data, int size);
