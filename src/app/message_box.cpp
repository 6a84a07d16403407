#include "app/message_box.h"

#include <QCoreApplication>

#include <utility>

QMessageBox::StandardButton MessageBox::s_nextAnswer = QMessageBox::NoButton;
QString MessageBox::s_lastText;

QMessageBox::StandardButton MessageBox::warning(QWidget* parent, const QString& text)
{
    s_lastText = text;
    if (s_nextAnswer != QMessageBox::NoButton) {
        return std::exchange(s_nextAnswer, QMessageBox::NoButton);
    }
    return QMessageBox::warning(parent, QCoreApplication::applicationName(), text);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    s_nextAnswer = answer;
}

QString MessageBox::lastText()
{
    return s_lastText;
}
