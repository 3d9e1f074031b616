#include "core/pdf/pdf_writer.h"

#include "core/pdf/form_geometry.h"
#include "core/utils/error.h"

#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <hb-subset.h>
#include <hb.h>
#include <map>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

std::uint16_t readU16(const unsigned char* p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}
std::int16_t readI16(const unsigned char* p) {
    return std::int16_t(readU16(p));
}
std::uint32_t readU32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// The bytes of one table of a font face; empty when the table is missing.
class FontTable {
public:
    FontTable(hb_face_t* face, hb_tag_t tag) : m_blob(hb_face_reference_table(face, tag)) {
        unsigned length = 0;
        m_data = reinterpret_cast<const unsigned char*>(hb_blob_get_data(m_blob, &length));
        m_size = length;
    }
    ~FontTable() { hb_blob_destroy(m_blob); }
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] const unsigned char* at(std::size_t offset) const { return m_data + offset; }

private:
    hb_blob_t* m_blob;
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

// Fixed notation, at most four decimals, trailing zeros trimmed: a ten-thousandth of a point is
// far below what a printer resolves, and the output does not depend on the C locale.
void appendNumber(std::string& out, double value) {
    std::array<char, 64> buffer{};
    char* const begin = buffer.data();
    auto result = std::to_chars(begin, begin + buffer.size(), value, std::chars_format::fixed, 4);
    char* end = result.ptr;
    if (std::find(begin, end, '.') != end) {
        while (end[-1] == '0') {
            --end;
        }
        if (end[-1] == '.') {
            --end;
        }
    }
    if (end - begin == 2 && buffer[0] == '-' && buffer[1] == '0') {
        out += '0';
    } else {
        out.append(begin, end);
    }
}

void appendHex4(std::string& out, unsigned value) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    out += digits[(value >> 12) & 0xF];
    out += digits[(value >> 8) & 0xF];
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

// Checks the inflated pixel data of a non-interlaced PNG: every row starts with a known filter
// type and the rows add up to the image's height.
class PngRowCheck : public Pipeline {
public:
    PngRowCheck(std::uint64_t rowBytes, std::uint64_t rows)
        : Pipeline("png rows", nullptr), m_rowBytes(rowBytes), m_expected(rowBytes * rows) {}

    void write(const unsigned char* data, size_t len) override {
        for (size_t i = 0; i < len;) {
            if (m_seen >= m_expected) {
                throw std::runtime_error("more pixel data than the image size");
            }
            const std::uint64_t inRow = m_seen % m_rowBytes;
            if (inRow == 0) {
                if (data[i] > 4) {
                    throw std::runtime_error("unknown row filter");
                }
                ++i;
                ++m_seen;
                continue;
            }
            const std::uint64_t step =
                std::min<std::uint64_t>(m_rowBytes - inRow, std::uint64_t(len - i));
            i += step;
            m_seen += step;
        }
    }
    void finish() override {}
    [[nodiscard]] bool complete() const { return m_seen == m_expected; }

private:
    std::uint64_t m_rowBytes;
    std::uint64_t m_expected;
    std::uint64_t m_seen = 0;
};

// Collects the written document straight into the bytes handed back, without the extra copies
// of an intermediate buffer.
class ByteArrayPipeline : public Pipeline {
public:
    explicit ByteArrayPipeline(QByteArray& out) : Pipeline("pdf bytes", nullptr), m_out(out) {}
    void write(const unsigned char* data, size_t len) override {
        m_out.append(reinterpret_cast<const char*>(data), qsizetype(len));
    }
    void finish() override {}

private:
    QByteArray& m_out;
};

// Six capital letters derived from the glyph set, so equal documents get equal font names.
std::string subsetTag(const std::vector<hb_codepoint_t>& glyphs) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (hb_codepoint_t g : glyphs) {
        hash ^= g;
        hash *= 1099511628211ULL;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

QPDFObjectHandle name(const char* value) {
    return QPDFObjectHandle::newName(value);
}
QPDFObjectHandle integer(long long value) {
    return QPDFObjectHandle::newInteger(value);
}

QPDFObjectHandle integerArray(std::initializer_list<long long> values) {
    auto array = QPDFObjectHandle::newArray();
    for (long long v : values) {
        array.appendItem(integer(v));
    }
    return array;
}

} // namespace

struct PdfFontData {
    QByteArray bytes;
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    unsigned upem = 0;
    int ascender = 0;
    int descender = 0;
    int capHeight = 0;
    std::array<int, 4> bbox{};
    double italicAngle = 0;
    bool fixedPitch = false;
    std::string postScriptName;

    PdfFontData() = default;
    PdfFontData(const PdfFontData&) = delete;
    PdfFontData& operator=(const PdfFontData&) = delete;
    ~PdfFontData() {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }

    // Scales font units to the thousandths of an em that PDF font dictionaries use.
    [[nodiscard]] long long toPdfUnits(double fontUnits) const {
        return std::lround(fontUnits * 1000.0 / upem);
    }
};

struct PdfImageData {
    int width = 0;
    int height = 0;
    int bitsPerComponent = 8;
    int colors = 1; // components per pixel in the PNG data: 1 for palette and grey, 3 for RGB
    bool indexed = false;
    std::string palette; // RGB triplets of an indexed image
    QByteArray idat;
    std::shared_ptr<Buffer> stream; // the same bytes, in the form a PDF stream takes them
};

PdfFont PdfFont::fromTrueType(const QByteArray& bytes) {
    auto data = std::make_shared<PdfFontData>();
    data->bytes = bytes;
    data->blob = hb_blob_create(data->bytes.constData(), unsigned(data->bytes.size()),
                                HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    data->face = hb_face_create(data->blob, 0);
    data->upem = hb_face_get_upem(data->face);

    const FontTable head(data->face, HB_TAG('h', 'e', 'a', 'd'));
    const FontTable hhea(data->face, HB_TAG('h', 'h', 'e', 'a'));
    const FontTable glyf(data->face, HB_TAG('g', 'l', 'y', 'f'));
    const FontTable loca(data->face, HB_TAG('l', 'o', 'c', 'a'));
    if (hb_face_get_glyph_count(data->face) == 0 || head.size() < 54 || hhea.size() < 36 ||
        glyf.size() == 0 || loca.size() == 0 || data->upem < 16 || data->upem > 16384) {
        throw Error(u"Plik czcionki nie jest czcionką TrueType."_s);
    }

    data->ascender = readI16(hhea.at(4));
    data->descender = readI16(hhea.at(6));
    for (int i = 0; i < 4; ++i) {
        data->bbox[i] = readI16(head.at(36 + 2 * std::size_t(i)));
    }

    data->capHeight = data->ascender;
    const FontTable os2(data->face, HB_TAG('O', 'S', '/', '2'));
    if (os2.size() >= 90 && readU16(os2.at(0)) >= 2) {
        data->capHeight = readI16(os2.at(88));
    }

    const FontTable post(data->face, HB_TAG('p', 'o', 's', 't'));
    if (post.size() >= 16) {
        data->italicAngle = std::int32_t(readU32(post.at(4))) / 65536.0;
        data->fixedPitch = readU32(post.at(12)) != 0;
    }

    std::array<char, 128> psName{};
    auto psLength = unsigned(psName.size());
    hb_ot_name_get_utf8(data->face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &psLength,
                        psName.data());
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
    hb_font_set_scale(data->font, int(data->upem), int(data->upem));
    // Documents may be built on several threads at once from this one font.
    hb_face_make_immutable(data->face);
    hb_font_make_immutable(data->font);

    PdfFont font;
    font.d = std::move(data);
    return font;
}

double PdfFont::ascender() const {
    return double(d->ascender) / d->upem;
}
double PdfFont::descender() const {
    return double(d->descender) / d->upem;
}
QByteArray PdfFont::postScriptName() const {
    return QByteArray::fromStdString(d->postScriptName);
}

PdfImage PdfImage::fromPng(const QByteArray& bytes) {
    static constexpr std::array<unsigned char, 8> signature{137, 80, 78, 71, 13, 10, 26, 10};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    const auto fail = [](const QString& why) { return Error(u"Obraz formularza: "_s + why); };
    if (size < 8 || std::memcmp(p, signature.data(), signature.size()) != 0) {
        throw fail(u"to nie jest plik PNG."_s);
    }

    auto data = std::make_shared<PdfImageData>();
    int colorType = -1;
    bool ended = false;
    for (std::size_t pos = 8; pos < size && !ended;) {
        if (size - pos < 12) {
            throw fail(u"plik jest ucięty."_s);
        }
        const std::uint32_t length = readU32(p + pos);
        const std::string type(reinterpret_cast<const char*>(p + pos + 4), 4);
        const unsigned char* body = p + pos + 8;
        if (length > size - pos - 12) {
            throw fail(u"plik jest ucięty."_s);
        }

        if (type == "IHDR") {
            if (length != 13) {
                throw fail(u"uszkodzony nagłówek."_s);
            }
            const std::uint32_t width = readU32(body);
            const std::uint32_t height = readU32(body + 4);
            if (width == 0 || height == 0 || width > 1U << 20 || height > 1U << 20) {
                throw fail(u"nieprawidłowe wymiary."_s);
            }
            data->width = int(width);
            data->height = int(height);
            data->bitsPerComponent = body[8];
            colorType = body[9];
            if (body[10] != 0 || body[11] != 0) {
                throw fail(u"nieznana metoda kompresji."_s);
            }
            if (body[12] != 0) {
                throw fail(u"obraz z przeplotem nie jest obsługiwany."_s);
            }
        } else if (type == "PLTE") {
            if (length == 0 || length % 3 != 0 || length > 768) {
                throw fail(u"uszkodzona paleta."_s);
            }
            data->palette.assign(reinterpret_cast<const char*>(body), length);
        } else if (type == "IDAT") {
            data->idat.append(reinterpret_cast<const char*>(body), qsizetype(length));
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + std::size_t(length);
    }

    const int bits = data->bitsPerComponent;
    switch (colorType) {
    case 0: // grey
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) {
            throw fail(u"nieprawidłowa głębia koloru."_s);
        }
        data->colors = 1;
        break;
    case 2: // RGB
        if (bits != 8 && bits != 16) {
            throw fail(u"nieprawidłowa głębia koloru."_s);
        }
        data->colors = 3;
        break;
    case 3: // palette; a transparency chunk is ignored, the form is printed opaque
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
            throw fail(u"nieprawidłowa głębia koloru."_s);
        }
        if (data->palette.empty()) {
            throw fail(u"brak palety."_s);
        }
        data->colors = 1;
        data->indexed = true;
        break;
    case 4:
    case 6:
        throw fail(u"obraz z kanałem przezroczystości nie jest obsługiwany."_s);
    default:
        throw fail(u"brak lub uszkodzony nagłówek."_s);
    }
    if (!ended || data->idat.isEmpty()) {
        throw fail(u"plik jest ucięty."_s);
    }

    // The compressed data goes into every document unread, so it is checked once here.
    const std::uint64_t rowBytes =
        1 + (std::uint64_t(data->width) * std::uint64_t(data->colors * bits) + 7) / 8;
    PngRowCheck rows(rowBytes, std::uint64_t(data->height));
    try {
        Pl_Flate inflate("png", &rows, Pl_Flate::a_inflate);
        inflate.write(reinterpret_cast<const unsigned char*>(data->idat.constData()),
                      std::size_t(data->idat.size()));
        inflate.finish();
    } catch (const std::exception&) {
        throw fail(u"uszkodzone dane obrazu."_s);
    }
    if (!rows.complete()) {
        throw fail(u"uszkodzone dane obrazu."_s);
    }

    data->stream = std::make_shared<Buffer>(std::size_t(data->idat.size()));
    std::memcpy(data->stream->getBuffer(), data->idat.constData(), std::size_t(data->idat.size()));

    PdfImage image;
    image.d = std::move(data);
    return image;
}

int PdfImage::width() const {
    return d->width;
}
int PdfImage::height() const {
    return d->height;
}
QByteArray PdfImage::compressedData() const {
    return d->idat;
}

namespace {

struct FontSubset {
    std::string file;                          // the subset TrueType file
    std::map<hb_codepoint_t, unsigned> newGid; // original glyph id -> glyph id in the subset
    std::vector<long long> widths;             // advance of every subset glyph, 1/1000 em
    std::string tag;
};

FontSubset subsetFont(const PdfFontData& font, const std::vector<hb_codepoint_t>& glyphs,
                      const std::vector<hb_codepoint_t>& unicodes) {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (input == nullptr) {
        throw Error(u"Brak pamięci na czcionkę."_s);
    }
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
    for (hb_codepoint_t g : glyphs) {
        hb_set_add(glyphSet, g);
    }
    hb_set_t* unicodeSet = hb_subset_input_unicode_set(input);
    for (hb_codepoint_t u : unicodes) {
        hb_set_add(unicodeSet, u);
    }
    // Print needs neither hinting nor shaping tables; dropping them keeps the file small.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_t* dropTables = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag :
         {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
          HB_TAG('k', 'e', 'r', 'n'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('g', 'a', 's', 'p'),
          HB_TAG('h', 'd', 'm', 'x'), HB_TAG('V', 'D', 'M', 'X'), HB_TAG('L', 'T', 'S', 'H'),
          HB_TAG('P', 'C', 'L', 'T'), HB_TAG('F', 'F', 'T', 'M')}) {
        hb_set_add(dropTables, tag);
    }

    hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(font.face, input);
    hb_subset_input_destroy(input);
    if (plan == nullptr) {
        throw Error(u"Nie udało się przygotować czcionki."_s);
    }
    hb_face_t* subset = hb_subset_plan_execute_or_fail(plan);
    if (subset == nullptr) {
        hb_subset_plan_destroy(plan);
        throw Error(u"Nie udało się przygotować czcionki."_s);
    }

    FontSubset result;
    const hb_map_t* oldToNew = hb_subset_plan_old_to_new_glyph_mapping(plan);
    const hb_map_t* newToOld = hb_subset_plan_new_to_old_glyph_mapping(plan);
    for (hb_codepoint_t g : glyphs) {
        result.newGid[g] = hb_map_get(oldToNew, g);
    }
    const unsigned count = hb_map_get_population(newToOld);
    result.widths.resize(count, 0);
    for (unsigned g = 0; g < count; ++g) {
        const hb_codepoint_t old = hb_map_get(newToOld, g);
        if (old != HB_MAP_VALUE_INVALID) {
            result.widths[g] = font.toPdfUnits(hb_font_get_glyph_h_advance(font.font, old));
        }
    }

    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob, &length);
    result.file.assign(bytes, length);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    hb_subset_plan_destroy(plan);
    if (result.file.empty()) {
        throw Error(u"Nie udało się przygotować czcionki."_s);
    }
    result.tag = subsetTag(glyphs);
    return result;
}

std::string toUnicodeCMap(const std::vector<std::pair<unsigned, char16_t>>& pairs) {
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t start = 0; start < pairs.size(); start += 100) {
        const std::size_t end = std::min(pairs.size(), start + 100);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            cmap += '<';
            appendHex4(cmap, pairs[i].first);
            cmap += "> <";
            appendHex4(cmap, pairs[i].second);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

QPDFObjectHandle embedFont(QPDF& pdf, const PdfFontData& font, const FontSubset& subset,
                           const std::vector<std::pair<unsigned, char16_t>>& unicodeOfGid) {
    const std::string baseFont = "/" + subset.tag + "+" + font.postScriptName;

    QPDFObjectHandle file = pdf.newStream(subset.file);
    file.getDict().replaceKey("/Length1", integer(static_cast<long long>(subset.file.size())));

    // Bit 1 fixed pitch, bit 6 non-symbolic (Latin text).
    const long long flags = (font.fixedPitch ? 1 : 0) | 32;
    QPDFObjectHandle descriptor = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({
        {"/Type", name("/FontDescriptor")},
        {"/FontName", QPDFObjectHandle::newName(baseFont)},
        {"/Flags", integer(flags)},
        {"/FontBBox", integerArray({font.toPdfUnits(font.bbox[0]), font.toPdfUnits(font.bbox[1]),
                                    font.toPdfUnits(font.bbox[2]), font.toPdfUnits(font.bbox[3])})},
        {"/ItalicAngle", QPDFObjectHandle::newReal(font.italicAngle, 2)},
        {"/Ascent", integer(font.toPdfUnits(font.ascender))},
        {"/Descent", integer(font.toPdfUnits(font.descender))},
        {"/CapHeight", integer(font.toPdfUnits(font.capHeight))},
        {"/StemV", integer(80)},
        {"/FontFile2", file},
    }));

    auto widths = QPDFObjectHandle::newArray();
    for (long long w : subset.widths) {
        widths.appendItem(integer(w));
    }
    auto w = QPDFObjectHandle::newArray();
    w.appendItem(integer(0));
    w.appendItem(widths);

    QPDFObjectHandle cidFont = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({
        {"/Type", name("/Font")},
        {"/Subtype", name("/CIDFontType2")},
        {"/BaseFont", QPDFObjectHandle::newName(baseFont)},
        {"/CIDSystemInfo", QPDFObjectHandle::newDictionary({
                               {"/Registry", QPDFObjectHandle::newString("Adobe")},
                               {"/Ordering", QPDFObjectHandle::newString("Identity")},
                               {"/Supplement", integer(0)},
                           })},
        {"/FontDescriptor", descriptor},
        {"/W", w},
        {"/CIDToGIDMap", name("/Identity")},
    }));

    auto descendants = QPDFObjectHandle::newArray();
    descendants.appendItem(cidFont);
    return pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({
        {"/Type", name("/Font")},
        {"/Subtype", name("/Type0")},
        {"/BaseFont", QPDFObjectHandle::newName(baseFont)},
        {"/Encoding", name("/Identity-H")},
        {"/DescendantFonts", descendants},
        {"/ToUnicode", pdf.newStream(toUnicodeCMap(unicodeOfGid))},
    }));
}

QPDFObjectHandle embedImage(QPDF& pdf, const PdfImageData& image) {
    QPDFObjectHandle stream = pdf.newStream();
    auto parms = QPDFObjectHandle::newDictionary({
        {"/Predictor", integer(15)},
        {"/Colors", integer(image.colors)},
        {"/BitsPerComponent", integer(image.bitsPerComponent)},
        {"/Columns", integer(image.width)},
    });
    stream.replaceStreamData(image.stream, name("/FlateDecode"), parms);

    QPDFObjectHandle colorSpace;
    if (image.indexed) {
        colorSpace = QPDFObjectHandle::newArray();
        colorSpace.appendItem(name("/Indexed"));
        colorSpace.appendItem(name("/DeviceRGB"));
        colorSpace.appendItem(integer(static_cast<long long>(image.palette.size() / 3) - 1));
        colorSpace.appendItem(QPDFObjectHandle::newString(image.palette));
    } else {
        colorSpace = name(image.colors == 3 ? "/DeviceRGB" : "/DeviceGray");
    }
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", name("/XObject"));
    dict.replaceKey("/Subtype", name("/Image"));
    dict.replaceKey("/Width", integer(image.width));
    dict.replaceKey("/Height", integer(image.height));
    dict.replaceKey("/ColorSpace", colorSpace);
    dict.replaceKey("/BitsPerComponent", integer(image.bitsPerComponent));
    return stream;
}

} // namespace

QByteArray PdfWriter::write(const std::vector<GlyphBox>& boxes, const PdfFont& pdfFont,
                            const PdfImage& pdfImage) {
    const PdfFontData& font = *pdfFont.d;
    for (const GlyphBox& box : boxes) {
        if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.size) ||
            box.size <= 0 || std::abs(box.left) > 1e6 || std::abs(box.top) > 1e6 ||
            box.size > 1e4) {
            throw Error(u"Nieprawidłowe wartości kalibracji wydruku: tekstu nie da się umieścić "
                        u"na stronie."_s);
        }
    }

    // Glyphs in order of first use; a character the font lacks prints as its missing-glyph box.
    std::map<char16_t, hb_codepoint_t> glyphOf;
    std::vector<hb_codepoint_t> glyphs{0};
    std::vector<hb_codepoint_t> unicodes;
    for (const GlyphBox& box : boxes) {
        if (glyphOf.contains(box.character)) {
            continue;
        }
        hb_codepoint_t gid = 0;
        if (hb_font_get_nominal_glyph(font.font, box.character, &gid) == 0) {
            gid = 0;
        }
        glyphOf[box.character] = gid;
        if (gid != 0) {
            glyphs.push_back(gid);
            unicodes.push_back(box.character);
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());

    try {
        QPDF pdf;
        pdf.emptyPDF();

        const double ascent = pdfFont.ascender();
        std::string content = "q\n595.2756 0 0 841.8898 0 0 cm\n/Im0 Do\nQ\n";
        auto fonts = QPDFObjectHandle::newDictionary();
        if (!boxes.empty()) {
            const FontSubset subset = subsetFont(font, glyphs, unicodes);
            std::vector<std::pair<unsigned, char16_t>> unicodeOfGid;
            for (const auto& [ch, gid] : glyphOf) {
                if (gid != 0) {
                    unicodeOfGid.emplace_back(subset.newGid.at(gid), ch);
                }
            }
            std::sort(unicodeOfGid.begin(), unicodeOfGid.end());
            unicodeOfGid.erase(
                std::unique(unicodeOfGid.begin(), unicodeOfGid.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                unicodeOfGid.end());
            fonts.replaceKey("/F0", embedFont(pdf, font, subset, unicodeOfGid));

            content.reserve(content.size() + boxes.size() * 40);
            content += "BT\n0 g\n";
            double currentSize = -1;
            for (const GlyphBox& box : boxes) {
                if (box.size != currentSize) {
                    content += "/F0 ";
                    appendNumber(content, box.size);
                    content += " Tf\n";
                    currentSize = box.size;
                }
                const double baseline = box.top + ascent * box.size;
                content += "1 0 0 1 ";
                appendNumber(content, box.left);
                content += ' ';
                appendNumber(content, form::kPageHeight - baseline);
                content += " Tm <";
                const hb_codepoint_t gid = glyphOf.at(box.character);
                appendHex4(content, gid == 0 ? 0 : subset.newGid.at(gid));
                content += "> Tj\n";
            }
            content += "ET\n";
        }

        auto mediaBox = QPDFObjectHandle::newArray();
        mediaBox.appendItem(integer(0));
        mediaBox.appendItem(integer(0));
        mediaBox.appendItem(QPDFObjectHandle::newReal("595.275590551181"));
        mediaBox.appendItem(QPDFObjectHandle::newReal("841.8897637795275"));

        auto resources = QPDFObjectHandle::newDictionary({
            {"/XObject", QPDFObjectHandle::newDictionary({{"/Im0", embedImage(pdf, *pdfImage.d)}})},
        });
        if (!boxes.empty()) {
            resources.replaceKey("/Font", fonts);
        }

        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({
            {"/Type", name("/Page")},
            {"/MediaBox", mediaBox},
            {"/Resources", resources},
            {"/Contents", pdf.newStream(content)},
        }));
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
        pdf.getRoot().replaceKey("/ViewerPreferences", QPDFObjectHandle::newDictionary({
                                                           {"/PrintScaling", name("/None")},
                                                       }));

        QByteArray bytes;
        // The image makes up most of the file; text, font and structure stay well under 64 KiB.
        bytes.reserve(qsizetype(pdfImage.d->stream->getSize()) + (qsizetype{64} << 10));
        ByteArrayPipeline output(bytes);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&output);
        writer.setObjectStreamMode(qpdf_o_generate);
        // The image data is already Flate-compressed and must pass through untouched.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setDeterministicID(true);
        writer.write();
        return bytes;
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(u"Nie udało się zapisać PDF: "_s + QString::fromStdString(e.what()));
    }
}

} // namespace kwitomat
