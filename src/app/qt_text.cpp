#include "app/qt_text.h"

#include "core/cp932.h"

#include <QFile>

QString FromCp932(const std::string& cp932)
{
    return QString::fromStdString(Cp932ToUtf8Lossy(cp932));
}

std::optional<std::string> ToCp932(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}

std::filesystem::path NativePath(const QString& localFile)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(localFile.toStdWString());
#else
    // The bytes the system uses for the name, even where they are no valid UTF-8.
    return std::filesystem::path(QFile::encodeName(localFile).toStdString());
#endif
}

QString QtPath(const std::filesystem::path& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}
