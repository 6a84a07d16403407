/*
 * Shows modal warnings and yes/no questions unless an answer was set beforehand. Both kinds first
 * pass their text to TakeNextAnswer, which records it and hands over the stored answer; NoButton
 * means that none is stored, and only then does a box open.
 */
#include "app/message_box.h"

#include <QCoreApplication>
#include <QPushButton>

#include <utility>

QMessageBox::StandardButton MessageBox::s_nextAnswer = QMessageBox::NoButton;
QString MessageBox::s_lastText;

QMessageBox::StandardButton MessageBox::TakeNextAnswer(const QString& text)
{
    s_lastText = text;
    // Reading the answer also clears it, so one setNextAnswer call serves one box and the next one
    // is shown again.
    return std::exchange(s_nextAnswer, QMessageBox::NoButton);
}

QMessageBox::StandardButton MessageBox::warning(QWidget* parent, const QString& text)
{
    if (const QMessageBox::StandardButton answer = TakeNextAnswer(text); answer != QMessageBox::NoButton) {
        return answer;
    }
    return QMessageBox::warning(parent, QCoreApplication::applicationName(), text);
}

QMessageBox::StandardButton MessageBox::question(QWidget* parent, const QString& text)
{
    if (const QMessageBox::StandardButton answer = TakeNextAnswer(text); answer != QMessageBox::NoButton) {
        return answer;
    }
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // The questions name the buttons in Japanese, whatever translations Qt has here.
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("はい"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("いいえ"));
    // No is the default: a stray Enter keeps the user's changes.
    box.setDefaultButton(QMessageBox::No);
    // Esc and the close box count as No, so dismissing the question is never taken for a Yes.
    box.setEscapeButton(QMessageBox::No);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    s_nextAnswer = answer;
}

QString MessageBox::lastText()
{
    return s_lastText;
}
