#pragma once

#include "platform/card_eject.h"
#include "platform/platform.h"

#include <filesystem>
#include <memory>
#include <vector>

// Answers every request with the same result and notes what it was asked,
// and whether the card was free of this process's lock at that moment, as
// the system needs it to be to unmount the card. Shared, so a window can own
// it while the test reads it.
class FakeCardEjector : public platform::CardEjector {
public:
    struct Record {
        std::vector<std::filesystem::path> asked;
        std::vector<bool> lockFree;
    };

    explicit FakeCardEjector(platform::EjectResult result)
        : m_result(std::move(result))
    {
    }

    platform::EjectResult Eject(const std::filesystem::path& root) override
    {
        platform::CardLock lock;
        m_record->asked.push_back(root);
        m_record->lockFree.push_back(lock.TryLock(root) == platform::CardLock::Result::Taken);
        return m_result;
    }

    std::shared_ptr<const Record> record() const { return m_record; }

private:
    platform::EjectResult m_result;
    std::shared_ptr<Record> m_record = std::make_shared<Record>();
};
