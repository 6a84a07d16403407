/*
 * Sets an environment variable on construction and puts the saved state back on destruction, where
 * an empty optional means the variable was not set.
 */
#include "scoped_environment.h"

#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

void Set(const std::string& name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    ::SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
#else
    value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
#endif
}

std::optional<std::string> Get(const std::string& name)
{
#ifdef _WIN32
    // The size counts the terminating null: "abc" needs 4. The second call returns 3, and the
    // resize drops the null.
    const DWORD needed = ::GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::nullopt;
    }
    std::string value(needed, '\0');
    value.resize(::GetEnvironmentVariableA(name.c_str(), value.data(), needed));
    return value;
#else
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
#endif
}

} // namespace

// The old value is read in the initializer list, before the body overwrites it. It is looked up by
// m_name, since name has been moved from.
ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : m_name(std::move(name))
    , m_old(Get(m_name))
{
    Set(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    Set(m_name, m_old);
}
