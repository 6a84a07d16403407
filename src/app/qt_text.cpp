#include "app/qt_text.h"

#include "core/cp932.h"

QString FromCp932(const std::string& cp932)
{
    return QString::fromStdString(Cp932ToUtf8Lossy(cp932));
}

std::optional<std::string> ToCp932(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}
