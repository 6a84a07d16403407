#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

// The names a test gives the name dialog in advance, one per showing in the
// order queued (nothing: as if cancelled), and the names each showing was
// asked with. Every window's name dialog takes from the one queue.
class NameAnswers {
public:
    static void Queue(std::optional<std::string> answer);
    // The next answer, when one is queued; the current name is noted then.
    static std::optional<std::optional<std::string>> Take(const std::string& currentName);
    static std::vector<std::string> TakeAskedNames();

private:
    static std::deque<std::optional<std::string>> s_answers;
    static std::vector<std::string> s_askedNames;
};
