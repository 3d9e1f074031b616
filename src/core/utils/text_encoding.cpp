// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/text_encoding.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <type_traits>
#include <uchardet/uchardet.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::text_encoding {

namespace {

// glibc's names of the two legacy encodings.
const char* iconvName(Encoding encoding) {
    // Every value but Windows1250 maps to ISO-8859-2, so Utf8 must not get here; decode() handles
    // it before calling decodeLegacy.
    return encoding == Encoding::Windows1250 ? "WINDOWS-1250" : "ISO-8859-2";
}

std::optional<QString> decodeLegacy(const QByteArray& bytes, Encoding encoding) {
    const iconv_t cd = ::iconv_open("UTF-8", iconvName(encoding));
    // iconv_open reports failure as -1, not null, so this check has to come before the handle gets
    // an owner that would close it.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw Error(u"system nie zna kodowania %1"_s.arg(displayName(encoding)));
    }
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, &::iconv_close);
    // A byte of either encoding is at most three bytes of UTF-8.
    QByteArray out(bytes.size() * 3 + 1, Qt::Uninitialized);
    // iconv wants a pointer to non-const input and moves it along; working on a copy leaves the
    // caller's bytes alone.
    QByteArray in = bytes;
    char* inAt = in.data();
    auto inLeft = std::size_t(in.size());
    char* outAt = out.data();
    auto outLeft = std::size_t(out.size());
    if (::iconv(cd, &inAt, &inLeft, &outAt, &outLeft) == std::size_t(-1)) {
        // A byte the encoding leaves undefined (Windows-1250 has five).
        return std::nullopt;
    }
    // outLeft is the part of the buffer iconv did not fill. It is still uninitialized and has to
    // be cut off before the decoding.
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

bool isPolishListLetter(char32_t c) {
    // The ranges are everything up to Latin Extended-A, the Romanian letters with a comma below,
    // and Latin Extended Additional.
    return c < 0x0180 || (c >= 0x0218 && c <= 0x021B) || (c >= 0x1E00 && c <= 0x1EFF);
}

bool isForeign(char32_t c) {
    // Only letters and control characters can be foreign; digits, punctuation and symbols of any
    // script pass.
    const bool control =
        c < 0x20 ? (c != u'\t' && c != u'\n' && c != u'\r') : (c >= 0x7F && c < 0xA0);
    return control || (QChar::isLetter(c) && !isPolishListLetter(c));
}

// Both encodings put these Polish letters on different bytes: Ś Ź ś ź Ą ą.
constexpr std::array<unsigned char, 6> kWindows1250Only{0x8C, 0x8F, 0x9C, 0x9F, 0xA5, 0xB9};
constexpr std::array<unsigned char, 6> kIso88592Only{0xA6, 0xAC, 0xB6, 0xBC, 0xA1, 0xB1};

std::optional<Encoding> detected(const QByteArray& bytes) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), &uchardet_delete);
    if (!detector ||
        uchardet_handle_data(detector.get(), bytes.constData(), std::size_t(bytes.size())) != 0) {
        return std::nullopt;
    }
    // The detector settles its answer only when told the data has ended, so this must precede
    // reading the charset.
    uchardet_data_end(detector.get());
    const QString name = QString::fromLatin1(uchardet_get_charset(detector.get()));
    if (name.compare(u"WINDOWS-1250"_s, Qt::CaseInsensitive) == 0) {
        return Encoding::Windows1250;
    }
    if (name.compare(u"ISO-8859-2"_s, Qt::CaseInsensitive) == 0) {
        return Encoding::Iso88592;
    }
    return std::nullopt;
}

} // namespace

QList<Encoding> all() {
    return {Encoding::Utf8, Encoding::Windows1250, Encoding::Iso88592};
}

QString displayName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return u"UTF-8"_s;
    case Encoding::Windows1250:
        return u"Windows-1250"_s;
    case Encoding::Iso88592:
        return u"ISO-8859-2"_s;
    }
    return {};
}

QString optionName(Encoding encoding) {
    // Derived from the display name, so changing that text also changes the value the command line
    // accepts.
    return displayName(encoding).toLower();
}

std::optional<Encoding> fromOptionName(const QString& name) {
    // Searches the list from all(): an encoding left out there could not be chosen by option.
    for (const Encoding encoding : all()) {
        if (optionName(encoding).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            return encoding;
        }
    }
    return std::nullopt;
}

std::optional<QString> decode(const QByteArray& bytes, Encoding encoding) {
    if (encoding != Encoding::Utf8) {
        return decodeLegacy(bytes, encoding);
    }
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a state kept
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result becomes a QString. With auto here, hasError() would be
    // asked before anything was decoded.
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    if (text.startsWith(QChar::ByteOrderMark)) {
        text.remove(0, 1);
    }
    return text;
}

bool looksLikePolishText(const QString& text) {
    // Compares whole code points: in UTF-16 a letter beyond U+FFFF would be two surrogates,
    // neither of which counts as a letter.
    return std::ranges::none_of(text.toUcs4(), isForeign);
}

Encoding likelyLegacyEncoding(const QByteArray& bytes) {
    // Scores, not plain byte counts: 0x9C (ś in Windows-1250) adds two to windows, once from the
    // list and once from the range, while 0xB9 (ą) adds one. 0xB6 (ś in ISO-8859-2) adds one to
    // iso.
    qsizetype windows = 0;
    qsizetype iso = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Windows-1250 keeps typographic quotes and dashes where ISO-8859-2 has control codes.
        windows += std::ranges::count(kWindows1250Only, byte) + (byte >= 0x80 && byte < 0xA0);
        iso += std::ranges::count(kIso88592Only, byte);
    }
    if (windows != iso) {
        return iso > windows ? Encoding::Iso88592 : Encoding::Windows1250;
    }
    // Without the letters that tell the two apart the detector's view of the rest decides.
    return detected(bytes).value_or(Encoding::Windows1250);
}

UnsureEncoding::UnsureEncoding(Encoding likely)
    : Error(u"nie wiadomo, w jakim kodowaniu jest plik: jako UTF-8 nie daje samych liter "
            u"polskiego alfabetu łacińskiego; najpewniej to %1"_s.arg(displayName(likely))),
      m_likely(likely) {}

QString decodeText(const QByteArray& bytes, std::optional<Encoding> encoding) {
    // An encoding named by the caller is taken at its word: the text is not checked for foreign
    // letters, only for bytes invalid in it.
    if (encoding) {
        std::optional<QString> text = decode(bytes, *encoding);
        if (!text) {
            throw Error(u"plik nie jest tekstem w kodowaniu %1"_s.arg(displayName(*encoding)));
        }
        return *std::move(text);
    }
    std::optional<QString> utf8 = decode(bytes, Encoding::Utf8);
    if (!utf8) {
        throw UnsureEncoding(likelyLegacyEncoding(bytes));
    }
    // Valid UTF-8 alone is not proof, since legacy bytes can form valid sequences by chance.
    const QList<uint> characters = utf8->toUcs4();
    if (std::ranges::none_of(characters, isForeign)) {
        return *std::move(utf8);
    }
    // Polish letters of a legacy file read as UTF-8 pair into two-byte sequences (below
    // U+0800); foreign letters only in longer ones are a UTF-8 file in another script.
    const bool misread =
        std::ranges::any_of(characters, [](char32_t c) { return isForeign(c) && c < 0x0800; });
    // "ÓŁ" is D3 A3 in both legacy encodings, and as UTF-8 that is the Cyrillic letter U+04E3:
    // foreign and below U+0800, so a legacy encoding is suggested. A Chinese letter such as U+4E2D
    // lies above the limit and leaves UTF-8 as the suggestion. Control characters count as misread
    // too.
    throw UnsureEncoding(misread ? likelyLegacyEncoding(bytes) : Encoding::Utf8);
}

} // namespace kwitomat::text_encoding
