// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_font.h"

#include "core/pdf/big_endian.h"
#include "core/pdf/pdf_font_data.h"
#include "core/utils/error.h"

#include <QString>
#include <array>
#include <cstring>
#include <hb-ot.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// The bytes of one table of a font face; empty when the table is missing.
class FontTable {
public:
    // Takes a reference to the blob, which the destructor gives back. The data pointer leads into
    // that blob and is valid only while this object lives.
    FontTable(hb_face_t* face, hb_tag_t tag) : m_blob(hb_face_reference_table(face, tag)) {
        unsigned length = 0;
        m_data = reinterpret_cast<const unsigned char*>(hb_blob_get_data(m_blob, &length));
        m_size = length;
    }
    ~FontTable() { hb_blob_destroy(m_blob); }
    // A copy would release the same blob twice.
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;
    FontTable(FontTable&&) = delete;
    FontTable& operator=(FontTable&&) = delete;

    [[nodiscard]] std::size_t size() const { return m_size; }
    // The offset is not checked here: callers compare size() with what they read first.
    [[nodiscard]] const unsigned char* at(std::size_t offset) const { return m_data + offset; }

private:
    hb_blob_t* m_blob;
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace

// Reads the metrics straight from the font's tables, then sets up the HarfBuzz font. PdfFontData
// owns each handle as soon as it is stored, so a throw midway releases them.
PdfFont PdfFont::fromTrueType(const QByteArray& bytes) {
    using namespace bigendian;
    auto data = std::make_shared<PdfFontData>();
    data->bytes = bytes;
    // The blob points into data->bytes without copying, which is why the bytes are kept beside it.
    data->blob = hb_blob_create(data->bytes.constData(), unsigned(data->bytes.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    data->face = hb_face_create(data->blob, 0);
    data->upem = hb_face_get_upem(data->face);

    const FontTable head(data->face, HB_TAG('h', 'e', 'a', 'd'));
    const FontTable hhea(data->face, HB_TAG('h', 'h', 'e', 'a'));
    const FontTable glyf(data->face, HB_TAG('g', 'l', 'y', 'f'));
    const FontTable loca(data->face, HB_TAG('l', 'o', 'c', 'a'));
    // HarfBuzz hands back an empty face instead of failing on bad bytes, so damage shows up here.
    // The minimum sizes keep the fixed offsets into head and hhea below within their tables.
    if (hb_face_get_glyph_count(data->face) == 0 || head.size() < 54 || hhea.size() < 36 ||
        glyf.size() == 0 || loca.size() == 0 || data->upem < 16 || data->upem > 16384) {
        throw Error(u"Plik czcionki nie jest czcionką TrueType."_s);
    }

    data->ascender = i16(hhea.at(4));
    data->descender = i16(hhea.at(6));
    for (int i = 0; i < 4; ++i) {
        data->bbox[i] = i16(head.at(36 + 2 * std::size_t(i)));
    }

    // Stands in when the OS/2 table is missing, too short or older than version 2, which
    // introduced the cap height.
    data->capHeight = data->ascender;
    const FontTable os2(data->face, HB_TAG('O', 'S', '/', '2'));
    if (os2.size() >= 90 && u16(os2.at(0)) >= 2) {
        data->capHeight = i16(os2.at(88));
    }

    const FontTable post(data->face, HB_TAG('p', 'o', 's', 't'));
    if (post.size() >= 16) {
        // A signed 16.16 fixed-point number: -786432 becomes -12.0 degrees.
        data->italicAngle = std::int32_t(u32(post.at(4))) / 65536.0;
        data->fixedPitch = u32(post.at(12)) != 0;
    }

    std::array<char, 128> psName{};
    auto psLength = unsigned(psName.size());
    hb_ot_name_get_utf8(data->face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &psLength,
                        psName.data());
    // HarfBuzz ends the text with a zero byte inside the buffer, cutting a longer name, so the
    // loop stops in time.
    for (const char* c = psName.data(); *c != 0; ++c) {
        // A PDF font name keeps only printable ASCII without delimiters.
        if (*c > 32 && *c < 127 && (std::strchr("()<>[]{}/%#", *c) == nullptr)) {
            data->postScriptName += *c;
        }
    }
    if (data->postScriptName.empty()) {
        data->postScriptName = "Font";
    }

    data->font = hb_font_create(data->face);
    // A scale equal to the units per em makes HarfBuzz report sizes in font units, the unit of the
    // other metrics here.
    hb_font_set_scale(data->font, int(data->upem), int(data->upem));
    // Documents may be built on several threads at once from this one font.
    hb_face_make_immutable(data->face);
    hb_font_make_immutable(data->font);

    PdfFont font;
    font.d = std::move(data);
    return font;
}

double PdfFont::ascender() const {
    // 1900 units in a font of 2048 units per em give about 0.93.
    return double(d->ascender) / d->upem;
}
double PdfFont::descender() const {
    return double(d->descender) / d->upem;
}
bool PdfFont::hasGlyph(char32_t character) const {
    hb_codepoint_t glyph = 0;
    // A lookup can succeed and still give glyph 0, so both tests are needed.
    return hb_font_get_nominal_glyph(d->font, character, &glyph) != 0 && glyph != 0;
}

QByteArray PdfFont::postScriptName() const {
    return QByteArray::fromStdString(d->postScriptName);
}

} // namespace kwitomat
