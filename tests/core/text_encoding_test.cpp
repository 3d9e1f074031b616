// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/csv.h"
#include "core/utils/text_encoding.h"
#include "support/legacy_text.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace csv = kwitomat::csv;
namespace te = kwitomat::text_encoding;
using kwitomat::testing::legacyBytes;
using te::Encoding;

namespace {

// Capitals, as these forms are filled: in both legacy encodings "ÓŁ", "ÓŻ" and "ĘŻ" are byte
// pairs that happen to be valid UTF-8.
const QString kCapitals =
    u"odbiorca;tytul1\r\nSPÓŁDZIELNIA MIESZKANIOWA;CZYNSZ\r\nPRÓŻNIA;MĘŻYK\r\n"_s;
const QString kMixedCase = u"odbiorca;tytul1\r\nŚwiętokrzyska Spółka;Opłata źródłowa ąę\r\n"_s;

struct FileCase {
    const char* name;
    QString text;
    QByteArray bytes;
    bool plainUtf8;  // read without an encoding, or the user has to choose
    Encoding likely; // what the refusal names
    Encoding right;  // read in this one, the file gives the text back
};

TEST(TextEncoding, LegacyFilesAskForTheirEncodingAndReadRightInIt) {
    const FileCase cases[] = {
        {"capitals, Windows-1250", kCapitals, legacyBytes(kCapitals, "WINDOWS-1250"), false,
         Encoding::Windows1250, Encoding::Windows1250},
        // The same bytes as in Windows-1250: either choice reads them right.
        {"capitals, ISO-8859-2", kCapitals, legacyBytes(kCapitals, "ISO-8859-2"), false,
         Encoding::Windows1250, Encoding::Iso88592},
        {"mixed case, Windows-1250", kMixedCase, legacyBytes(kMixedCase, "WINDOWS-1250"), false,
         Encoding::Windows1250, Encoding::Windows1250},
        {"mixed case, ISO-8859-2", kMixedCase, legacyBytes(kMixedCase, "ISO-8859-2"), false,
         Encoding::Iso88592, Encoding::Iso88592},
        {"UTF-8 with a byte-order mark", kCapitals, "\xEF\xBB\xBF" + kCapitals.toUtf8(), true,
         Encoding::Utf8, Encoding::Utf8},
        {"UTF-8 without one", kMixedCase, kMixedCase.toUtf8(), true, Encoding::Utf8,
         Encoding::Utf8},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.plainUtf8) {
            EXPECT_EQ(te::decodeText(c.bytes, std::nullopt), c.text);
        } else {
            try {
                te::decodeText(c.bytes, std::nullopt);
                ADD_FAILURE() << "read a legacy file as UTF-8";
            } catch (const te::UnsureEncoding& e) {
                EXPECT_EQ(e.likely(), c.likely);
                EXPECT_TRUE(e.text().contains(te::displayName(c.likely))) << e.text().toStdString();
            }
        }
        EXPECT_EQ(te::decodeText(c.bytes, c.right), c.text);
        const QString firstName = c.text.split(u"\r\n"_s).at(1).split(u';').first();
        EXPECT_EQ(csv::read(c.bytes, c.right).records.at(1).fields.first(), firstName);
    }
}

TEST(TextEncoding, AChosenEncodingThatDoesNotFitIsAnError) {
    // Windows-1250 leaves 0x81 undefined; a stray Latin-1 byte is no UTF-8.
    EXPECT_THROW(te::decodeText("a;\x81\n", Encoding::Windows1250), kwitomat::Error);
    EXPECT_THROW(te::decodeText("a;\xB3\n", Encoding::Utf8), kwitomat::Error);
    EXPECT_EQ(te::decodeText("a;\xB3\n", Encoding::Iso88592), u"a;ł\n"_s);
}

TEST(TextEncoding, PolishListLettersPassAndMisreadOnesDoNot) {
    const std::pair<QString, bool> cases[] = {
        {u"Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ"_s, true},
        {u"Müller, Dvořák, Ștefan, Nguyễn, Ørsted; 12,50 € „cytat” – §1\t\r\n"_s, true},
        {u"SPӣDZIELNIA"_s, false}, // Cyrillic from "ÓŁ"
        {u"MʯYK"_s, false},        // IPA from "ĘŻ"
        {u"ƣ"_s, false},           // Latin Extended-B from "ĆŁ"
        {u"a\u0085b"_s, false},    // a C1 control
        {u"Иванов"_s, false},
    };
    for (const auto& [text, polish] : cases) {
        EXPECT_EQ(te::looksLikePolishText(text), polish) << text.toStdString();
    }
}

TEST(TextEncoding, OptionNamesReadInAnyCase) {
    EXPECT_EQ(te::fromOptionName(u"WINDOWS-1250"_s), Encoding::Windows1250);
    EXPECT_EQ(te::fromOptionName(u"iso-8859-2"_s), Encoding::Iso88592);
    EXPECT_EQ(te::fromOptionName(u"utf-8"_s), Encoding::Utf8);
    EXPECT_EQ(te::fromOptionName(u"cp1250"_s), std::nullopt);
}

} // namespace
