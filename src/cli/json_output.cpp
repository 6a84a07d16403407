/*
 * Writes JSON indented by two spaces, leaving non-ASCII characters unescaped.
 */
#include "cli/json_output.h"

void WriteJson(const nlohmann::json& json, std::ostream& out)
{
    out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}
