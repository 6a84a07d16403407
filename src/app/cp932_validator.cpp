/*
 * Refuses any edit whose resulting text ToCp932 cannot convert.
 */
#include "app/cp932_validator.h"

#include "app/qt_text.h"

QValidator::State Cp932Validator::validate(QString& input, int& /*position*/) const
{
    return ToCp932(input) ? Acceptable : Invalid;
}
