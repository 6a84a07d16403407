/*
 * Picks the outcome's items by status and copies their subjects; no match gives an empty list.
 */
#include "outcome_subjects.h"

std::vector<std::string> OutcomeSubjects(const Outcome& outcome, ItemStatus status)
{
    std::vector<std::string> subjects;
    for (const ItemResult& item : outcome.items) {
        if (item.status == status) {
            subjects.push_back(item.subject);
        }
    }
    return subjects;
}
