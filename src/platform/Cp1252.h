#pragma once

#include <string_view>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of the files exchanged with the regulator.
class Cp1252 {
public:
    // Every character the code page lacks becomes one "?", a surrogate pair included, so a text
    // of n characters always gives n bytes and fixed-width fields stay aligned.
    static QByteArray encode(QStringView text);
    // The same from UTF-8, as SQLite hands text out; a malformed sequence also gives one "?".
    static void appendUtf8(QByteArray &bytes, std::string_view utf8);
    // The five bytes the code page leaves undefined read as U+FFFD.
    static QString decode(QByteArrayView bytes);
};
