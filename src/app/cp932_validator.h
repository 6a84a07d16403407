#pragma once

#include <QValidator>

// Keeps characters out of an edit field that CP932 cannot hold, so what the
// user typed reaches the card byte for byte.
class Cp932Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
