#pragma once

#include <optional>
#include <string>

// Sets an environment variable of this process, which the programs it starts
// inherit, for the object's life; the old value (or its absence) comes back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};
