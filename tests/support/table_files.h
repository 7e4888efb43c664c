#pragma once

// Font files for the window's tests of tables: fixtures copied where a test may change them, and
// files read back as the core reads them.

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <span>
#include <string>

#include "core/font/font_file.h"

namespace dotforge::testing {

// A fixture of the tests' data (a path under tests/data) copied into the folder under name.
inline QString CopyFixture(const QTemporaryDir& folder, const char* fixture, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(DOTFORGE_TEST_DATA "/") + QLatin1String(fixture), path))
        qFatal("cannot copy %s", fixture);
    return path;
}

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The file's table (that of the name, for a C file of several); fails the test program when it
// does not read.
inline LoadedFont ReadFontFile(const QString& path, const std::string& table = {}) {
    const QByteArray bytes = FileBytes(path);
    FontReadOptions options;
    options.table.name = table;
    auto loaded = ReadFont(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())),
                           options);
    if (!loaded.ok()) qFatal("the saved file does not read back");
    return *loaded;
}

}  // namespace dotforge::testing
