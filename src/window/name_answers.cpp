/*
 * Keeps scripted answers and the names asked in static queues, shared without a lock.
 */
#include "window/name_answers.h"

#include <utility>

std::deque<std::optional<std::string>> NameAnswers::s_answers;
std::vector<std::string> NameAnswers::s_askedNames;

void NameAnswers::Queue(std::optional<std::string> answer)
{
    s_answers.push_back(std::move(answer));
}

std::optional<std::optional<std::string>> NameAnswers::Take(const std::string& currentName)
{
    if (s_answers.empty()) {
        // The outer optional is empty when nothing was queued; an empty inner one is a queued
        // cancel.
        return std::nullopt;
    }
    s_askedNames.push_back(currentName);
    std::optional<std::string> answer = std::move(s_answers.front());
    s_answers.pop_front();
    return answer;
}

std::vector<std::string> NameAnswers::TakeAskedNames()
{
    // Leaves the list empty, so the next call returns only later names.
    return std::exchange(s_askedNames, {});
}
