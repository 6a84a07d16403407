#pragma once

#include <QValidator>

// Keeps characters out of an edit field that CP932 cannot hold, so what the
// user typed reaches the card byte for byte. A text refused so (typed, pasted,
// from an input method) is named in a tip under the field, which leaves the
// typing to go on.
class Cp932Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
