/*
 * Reports messages and item results on the error stream, converting CP932 to UTF-8 on the way.
 */
#include "cli/outcome_report.h"

#include "cli/terminal_text.h"
#include "core/cp932.h"

std::string PlainItemWording(const ItemResult& item)
{
    return Cp932ToUtf8Lossy(item.subject + " : " + item.reason);
}

void WriteMessage(std::string_view utf8, std::ostream& err)
{
    for (std::size_t start = 0;;) {
        // Without a further line break, end is npos and substr stops at the end of the text;
        // "a\n\nb" gives two lines, each with the prefix.
        const std::size_t end = utf8.find('\n', start);
        // The blank lines that part a dialog's paragraphs part nothing here.
        if (const std::string_view line = utf8.substr(start, end - start); !line.empty()) {
            err << "quillfern-cli: " << TerminalText(line) << '\n';
        }
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

void WriteOutcome(const Outcome& outcome, const ItemWording& wording, std::ostream& err)
{
    for (const std::string& message : outcome.messages) {
        WriteMessage(Cp932ToUtf8Lossy(message), err);
    }
    for (const ItemResult& item : outcome.items) {
        // Items that a message above already names are not told twice.
        if (item.status != ItemStatus::Done && !item.listedInMessage) {
            WriteMessage(wording(item), err);
        }
    }
}
