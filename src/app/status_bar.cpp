#include "app/status_bar.h"

#include "app/qt_text.h"
#include "core/system_texts.h"
#include "window/status_bar_text.h"

#include <QLabel>

namespace {

constexpr std::array<const char*, StatusBarText::kPartCount> kPartNames = {"statusItems", "statusTicked", "statusResult"};

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setAccessibleName(FromCp932(Text(SystemText::StatusBarName)));
    // The window keeps one size; a grip would offer another.
    setSizeGripEnabled(false);
    for (std::size_t part = 0; part < m_parts.size(); ++part) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(kPartNames[part]));
        label->setTextFormat(Qt::PlainText);
        // A little room at either side, as the native bar's parts have.
        label->setContentsMargins(4, 0, 4, 0);
        m_parts[part] = label;
    }
    // The counts keep the room their widest texts need, so the bar does not shift as they change.
    for (const StatusBarText::Part part : {StatusBarText::Items, StatusBarText::Ticked}) {
        QLabel* label = m_parts[part];
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(FromCp932(WidestCountText(part))) + 16);
        addWidget(label);
    }
    addWidget(m_parts[StatusBarText::Result], 1);
}

void MainStatusBar::Show(const StatusBarText& text)
{
    for (std::size_t part = 0; part < m_parts.size(); ++part) {
        m_parts[part]->setText(FromCp932(text.Parts()[part]));
    }
}
