// Feeds every file of the given folders (and the given files) through the fuzz
// target once, in name order, so a test run repeats what fuzzing found.
#include "fuzz_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool CollectInputs(const std::filesystem::path& argument, std::vector<std::filesystem::path>& inputs)
{
    std::error_code error;
    if (std::filesystem::is_directory(argument, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argument)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
        return true;
    }
    if (std::filesystem::is_regular_file(argument, error)) {
        inputs.push_back(argument);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!CollectInputs(argv[i], inputs)) {
            std::cerr << "no such corpus file or folder: " << argv[i] << '\n';
            return 2;
        }
    }
    // An empty corpus would let the test pass while trying nothing.
    if (inputs.empty()) {
        std::cerr << "usage: " << argv[0] << " <corpus folder or file>... (at least one input)\n";
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            std::cerr << "cannot read " << input << '\n';
            return 2;
        }
        // Named before the call, so a crash's output says which input it was.
        std::cerr << "replaying " << input.string() << '\n';
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " inputs replayed\n";
    return 0;
}
