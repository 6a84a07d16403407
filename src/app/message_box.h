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
    // A question with the buttons Yes and No (the default), captioned likewise.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& text);

    static void setNextAnswer(QMessageBox::StandardButton answer);
    // The text of the last box shown or answered in advance.
    static QString lastText();

private:
    // The answer given in advance, if any; remembers the text either way.
    static QMessageBox::StandardButton TakeNextAnswer(const QString& text);

    static QMessageBox::StandardButton s_nextAnswer;
    static QString s_lastText;
};
