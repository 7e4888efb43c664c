/*
 * Reads files from disk as pictures, raw bytes or text, and tells pictures from text. Failures
 * come back as an Error carrying the absolute path, built by FileError except where the PNG reader
 * reports its own. Text goes through the byte reader, which bounds how much is held in memory, and
 * is then checked as UTF-8.
 */
#include "ui/document/file_input.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringConverter>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

#include "core/png/png_reader.h"
#include "ui/document/image_conversion.h"

namespace dotforge::ui {
namespace {

constexpr qint64 kMaxTextBytes = qint64{64} << 20;

// False also when the file cannot be opened or is shorter than 8 bytes; the cause is left for the
// caller to find.
bool HasPngSignature(const QString& path) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(8) == QByteArray(kSignature, 8);
}

bool IsPngName(const QString& path) {
    return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
}

Error FileError(ErrorCode code, const QString& path, const QString& reason = {}) {
    Error error;
    error.code = code;
    error.path = QFileInfo(path).absoluteFilePath().toStdString();
    error.reason = reason.toStdString();
    return error;
}

// Why a file cannot be opened, in the system's words, or nothing when it can.
std::optional<Error> CannotOpen(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    std::FILE* file = std::fopen(name.constData(), "rb");
    // The C library need not set errno when fopen fails, so a zero left there becomes ENOENT
    // rather than passing for success.
    int fault = file == nullptr ? (errno != 0 ? errno : ENOENT) : 0;
    if (file != nullptr) std::fclose(file);
    // On some systems fopen opens a directory for reading without complaint, so directories are
    // told apart here.
    if (fault == 0 && QFileInfo(path).isDir()) fault = EISDIR;
    if (fault == 0) return std::nullopt;
    return FileError(ErrorCode::CannotOpen, path, QString::fromLocal8Bit(std::strerror(fault)));
}

}  // namespace

Result<RasterImage> ReadPictureFile(const QString& path) {
    // Either sign is enough: a PNG under another name and any file named .png both go to the PNG
    // reader, which then reports a missing or malformed one.
    if (IsPngName(path) || HasPngSignature(path))
        return ReadPngFile(QFile::encodeName(path).toStdString());
    if (std::optional<Error> error = CannotOpen(path)) return *error;
    QImageReader reader(path);
    // Applies the orientation stored in the picture's metadata, such as a camera's rotation,
    // before the pixels are taken.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return FileError(ErrorCode::NotAPicture, path);
    return RasterFrom(image);
}

bool IsPictureFile(const QString& path) {
    static const QStringList kTextEndings = {
        QStringLiteral("c"),   QStringLiteral("h"),   QStringLiteral("cpp"), QStringLiteral("hpp"),
        QStringLiteral("cc"),  QStringLiteral("ino"), QStringLiteral("txt"), QStringLiteral("hex"),
        QStringLiteral("inc"), QStringLiteral("s"),   QStringLiteral("asm")};
    // The ending outweighs the content: a file named "a.h" is text even if its first bytes look
    // like a picture.
    if (kTextEndings.contains(QFileInfo(path).suffix().toLower())) return false;
    return HasPngSignature(path) || !QImageReader::imageFormat(path).isEmpty();
}

Result<QByteArray> ReadFileBytes(const QString& path, qint64 limit) {
    if (std::optional<Error> error = CannotOpen(path)) return *error;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileError(ErrorCode::CannotOpen, path, file.errorString());
    // One byte past the limit tells a file that grew since its size was taken.
    QByteArray bytes;
    // A file already over the limit is not read at all.
    if (file.size() <= limit) bytes = file.read(limit + 1);
    if (file.size() > limit || bytes.size() > limit) {
        Error error = FileError(ErrorCode::InputTooLarge, path);
        error.value = static_cast<std::uint64_t>(limit);
        return error;
    }
    if (file.error() != QFileDevice::NoError)
        return FileError(ErrorCode::CannotRead, path, file.errorString());
    return bytes;
}

Result<QString> ReadTextFile(const QString& path) {
    const Result<QByteArray> read = ReadFileBytes(path, kMaxTextBytes);
    if (!read.ok()) return read.error();
    const QByteArray& bytes = *read;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder(bytes);
    // A zero byte is valid UTF-8, so the decoder lets it pass and it needs its own test. hasError
    // is meaningful only once the text above has been converted.
    if (decoder.hasError() || bytes.contains('\0')) return FileError(ErrorCode::NotText, path);
    return text;
}

QString PictureFileFilters() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns.removeDuplicates();
    return QStringLiteral("Portable Network Graphics (*.png);;%1 (%2);;%3 (*)")
        .arg(QCoreApplication::translate("dotforge", "Pictures"), patterns.join(u' '),
             QCoreApplication::translate("dotforge", "All files"));
}

}  // namespace dotforge::ui
