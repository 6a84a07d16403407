#include "cli/outcome_report.h"

#include "cli/terminal_text.h"

std::string PlainItemWording(const ItemResult& item)
{
    return Cp932ToTerminal(item.subject + " : " + item.reason);
}

void WriteOutcome(const Outcome& outcome, const ItemWording& wording, std::ostream& err)
{
    for (const std::string& message : outcome.messages) {
        err << "quillfern-cli: " << Cp932ToTerminal(message) << '\n';
    }
    for (const ItemResult& item : outcome.items) {
        if (item.status != ItemStatus::Done && !item.listedInMessage) {
            err << "quillfern-cli: " << wording(item) << '\n';
        }
    }
}
