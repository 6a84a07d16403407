#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The program's warning box. Tests answer the next box in advance, so a GUI
// test never waits for a click.
class MessageBox {
public:
    // A warning with an OK button, captioned with the application's name.
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& text);

    static void setNextAnswer(QMessageBox::StandardButton answer);
    // The text of the last box shown or answered in advance.
    static QString lastText();

private:
    static QMessageBox::StandardButton s_nextAnswer;
    static QString s_lastText;
};
