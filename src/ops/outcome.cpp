/*
 * Joins the results of several steps into one and derives overall failure from the refused flag
 * and the item statuses.
 */
#include "ops/outcome.h"

#include <algorithm>
#include <iterator>

void Outcome::Merge(Outcome other)
{
    items.insert(items.end(), std::make_move_iterator(other.items.begin()), std::make_move_iterator(other.items.end()));
    messages.insert(messages.end(), std::make_move_iterator(other.messages.begin()),
                    std::make_move_iterator(other.messages.end()));
    refused = refused || other.refused;
    undoable = undoable || other.undoable;
}

bool Outcome::Failed() const
{
    // A Skipped item counts as failure too; an outcome with no items and no refusal has not
    // failed.
    return refused || std::any_of(items.begin(), items.end(),
                                  [](const ItemResult& item) { return item.status != ItemStatus::Done; });
}
