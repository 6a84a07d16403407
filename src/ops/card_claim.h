#pragma once

#include "platform/platform.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The card the commands write to, held from the moment it is chosen: its
// identity then, and the lock that makes this copy its one writer on this
// machine. A write goes to the card only while the lock is held and the card
// at its root is still the one chosen, so neither a second copy of the
// program nor the empty mount point a card leaves behind is ever written.
class CardClaim {
public:
    // A claim that locks every card it is given; one for reading only (a
    // command that lists or checks) takes the identity alone and so never
    // keeps a writer from the card.
    enum class Purpose { Writing, ReadingOnly };

    explicit CardClaim(Purpose purpose = Purpose::Writing);

    // Claims the card at the root, letting go of the card claimed before;
    // an empty root claims none. The card claimed now is kept as it is,
    // identity included, so a card put in its place is never taken for it;
    // one another copy held is asked again.
    void Choose(const std::filesystem::path& root);

    // Why nothing may be written to the card now (CP932, to log and show):
    // another copy holds it, no card is claimed, or the card at the root is
    // no longer the one chosen. Nothing when it may be written.
    std::optional<std::string> WriteRefusal() const;
    // Another copy held the card when it was chosen.
    bool InUseByAnother() const;
    // What the card was when chosen; nothing when it could not be asked.
    const std::optional<platform::CardIdentity>& Identity() const { return m_identity; }

private:
    Purpose m_purpose;
    std::filesystem::path m_root;
    std::optional<platform::CardIdentity> m_identity;
    // Shared, so the state that holds the claim stays copyable; the card is
    // let go once the last copy of the claim is gone.
    std::shared_ptr<platform::CardLock> m_lock;
    platform::CardLock::Result m_lockResult = platform::CardLock::Result::Unavailable;
};
