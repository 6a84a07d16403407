#include "app/cp932_validator.h"

#include "app/qt_text.h"
#include "window/cp932_refusal.h"

#include <QToolTip>
#include <QWidget>

QValidator::State Cp932Validator::validate(QString& input, int& /*position*/) const
{
    if (ToCp932(input)) {
        return Acceptable;
    }
    auto* field = qobject_cast<QWidget*>(parent());
    if (const std::optional<std::string> message = Cp932RefusalMessage(input.toStdString()); message && field != nullptr) {
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), QString::fromStdString(*message), field);
    }
    return Invalid;
}
