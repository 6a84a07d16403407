#pragma once

#include "ops/app_state.h"
#include "ops/transfer_options.h"
#include "window/window_commands.h"

#include <memory>
#include <mutex>
#include <vector>

// Stands in for the card transfer while it lives, noting the options each
// drop carries; the transfer is back once it is gone.
class DropRecorder {
public:
    DropRecorder()
    {
        UseDropTransfer([record = m_record](AppState&, Interaction&, const std::vector<std::filesystem::path>&,
                                            const TransferOptions& options) {
            const std::lock_guard lock(record->mutex);
            record->options.push_back(options);
            return Outcome{};
        });
    }
    ~DropRecorder() { UseDropTransfer({}); }
    DropRecorder(const DropRecorder&) = delete;
    DropRecorder& operator=(const DropRecorder&) = delete;

    std::vector<TransferOptions> Options() const
    {
        const std::lock_guard lock(m_record->mutex);
        return m_record->options;
    }

private:
    struct Record {
        std::mutex mutex;
        std::vector<TransferOptions> options;
    };
    std::shared_ptr<Record> m_record = std::make_shared<Record>();
};
