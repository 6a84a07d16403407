#pragma once

#include <cstdint>
#include <optional>

// What the phone can show of a picture and open of a data file, as a model may
// say it for a folder (MAX_IMAGE_SIZE, MAX_DATA_FILE_SIZE, or their USER_
// forms); nothing where the model is silent, and then the folder takes every
// file as it is.
struct PhoneLimits {
    struct Box {
        int width = 0;
        int height = 0;
        bool operator==(const Box&) const = default;
    };
    // A picture fits when it goes into width × height or into height × width.
    std::optional<Box> maxImageSize;
    std::optional<std::uint64_t> maxDataFileBytes;

    bool Any() const { return maxImageSize.has_value() || maxDataFileBytes.has_value(); }
    bool operator==(const PhoneLimits&) const = default;
};
