// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The encodings a Polish spreadsheet saved as CSV comes in, and telling them apart.
namespace kwitomat::text_encoding {

enum class Encoding { Utf8, Windows1250, Iso88592 };

// The three, in the order they are offered to the user.
QList<Encoding> all();
// "UTF-8", "Windows-1250", "ISO-8859-2".
QString displayName(Encoding encoding);
// The value of the command line's option: "utf-8", "windows-1250", "iso-8859-2".
QString optionName(Encoding encoding);
// From the option's value, in any letter case; nothing for another value.
std::optional<Encoding> fromOptionName(const QString& name);

// The text, or nothing when the bytes are not valid in the encoding. A leading UTF-8
// byte-order mark is dropped.
std::optional<QString> decode(const QByteArray& bytes, Encoding encoding);

// Whether every letter belongs to the Latin alphabets a Polish payee list is written in
// (basic Latin, the Western and Central European letters, Romanian and Vietnamese), and no
// control character other than tab and line breaks occurs. A legacy file read as UTF-8 by
// mistake turns Polish capitals into Cyrillic, IPA or rare Latin letters and fails here.
bool looksLikePolishText(const QString& text);

// The legacy encoding the bytes are most likely in, for a file that is not plainly UTF-8:
// judged by the bytes of the Polish letters the two encode differently (and the typographic
// quotes and dashes only Windows-1250 has), and where those do not tell, by the detector
// (Windows-1250 when it names neither).
Encoding likelyLegacyEncoding(const QByteArray& bytes);

// Thrown when the encoding has to be chosen by the user: the bytes are not valid UTF-8, or
// they are and decode to letters no Polish list holds. The likely encoding is UTF-8 itself for
// a UTF-8 file in another script (Chinese, Arabic), whose letters a legacy file never forms.
class UnsureEncoding : public Error {
public:
    explicit UnsureEncoding(Encoding likely);
    [[nodiscard]] Encoding likely() const { return m_likely; }

private:
    Encoding m_likely;
};

// The text of the bytes: in the given encoding (Error when they are not valid in it), or
// without one as UTF-8 when that is plainly right (UnsureEncoding otherwise).
QString decodeText(const QByteArray& bytes, std::optional<Encoding> encoding);

} // namespace kwitomat::text_encoding
