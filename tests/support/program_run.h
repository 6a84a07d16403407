#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a program run through the system's command processor left behind.
struct ProgramRun {
    int status = -1;
    std::string out; // its standard output, as bytes
    std::string err; // its standard error, as bytes
};

// Runs the program with the arguments (UTF-8; each is quoted) and waits for
// it; its output goes through files in the scratch folder.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& scratch);
