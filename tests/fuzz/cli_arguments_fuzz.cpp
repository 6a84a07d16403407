// The command line's reading of its arguments: any argument list ends in a
// run or a status (never a crash or an escaped exception), and a NUMBER is
// taken exactly when it is a decimal item number.
#include "fuzz_check.h"

#include "cli/cli_program.h"
#include "cli/item_number.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Digits only, of the value 0 to 9999, however many leading zeros.
std::optional<int> ReferenceNumber(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t firstNonZero = text.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) {
        return 0;
    }
    const std::string_view significant = text.substr(firstNonZero);
    return significant.size() > 4 ? std::nullopt : std::optional<int>(std::stoi(std::string(significant)));
}

std::optional<int> ParseOnly(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = CommandLine().Parse(arguments, out, err);
    FUZZ_CHECK(!status || *status == kCliDone || *status == kCliUsage);
    // A usage error always says what it was.
    FUZZ_CHECK(!status || *status != kCliUsage || err.str().starts_with("quillfern-cli: "));
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzText(data, size);
    const std::optional<int> number = ParseItemNumber(text);
    FUZZ_CHECK(number == ReferenceNumber(text));

    // As the item number of every command that takes one.
    const std::string argument(text);
    const bool parsed = !ParseOnly({"rm", "F", argument}).has_value();
    FUZZ_CHECK(parsed == number.has_value());
    FUZZ_CHECK(ParseOnly({"move", "F", argument, "up"}).has_value() != number.has_value());

    // As a whole argument list, the arguments parted by NUL bytes.
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    ParseOnly(arguments);
    return 0;
}
