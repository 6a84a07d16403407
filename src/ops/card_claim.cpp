#include "ops/card_claim.h"

#include "core/cp932.h"
#include "core/system_texts.h"

CardClaim::CardClaim(Purpose purpose)
    : m_purpose(purpose)
{
}

void CardClaim::Choose(const std::filesystem::path& root)
{
    const bool locked = m_lockResult == platform::CardLock::Result::Taken;
    const bool held = m_identity && (m_purpose == Purpose::ReadingOnly || locked);
    if (root == m_root && (held || root.empty())) {
        return;
    }
    m_root = root;
    m_lock.reset();
    m_lockResult = platform::CardLock::Result::Unavailable;
    if (root.empty() || m_purpose == Purpose::ReadingOnly) {
        m_identity = root.empty() ? std::nullopt : platform::IdentityOfCard(root);
        return;
    }
    m_lock = std::make_shared<platform::CardLock>();
    m_lockResult = m_lock->TryLock(root);
    // The identity comes from the folder locked, so both are of one card.
    m_identity = m_lockResult == platform::CardLock::Result::Taken ? m_lock->Identity()
                                                                   : platform::IdentityOfCard(root);
}

std::optional<std::string> CardClaim::WriteRefusal() const
{
    const std::string card = NativePathToCp932Lossy(m_root);
    if (m_purpose == Purpose::Writing && m_lockResult != platform::CardLock::Result::Taken) {
        return Text(InUseByAnother() ? SystemText::CardInUse : SystemText::CardGone) + card;
    }
    if (!m_identity || platform::IdentityOfCard(m_root) != m_identity) {
        return Text(SystemText::CardGone) + card;
    }
    return std::nullopt;
}

bool CardClaim::InUseByAnother() const
{
    return m_lockResult == platform::CardLock::Result::HeldByAnother;
}
