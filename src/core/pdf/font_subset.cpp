// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/font_subset.h"

#include "core/pdf/pdf_font_data.h"
#include "core/pdf/pdf_syntax.h"
#include "core/pdf/qpdf_objects.h"
#include "core/utils/error.h"

#include <QString>
#include <algorithm>
#include <hb-subset.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Turns the characters a document draws into an embedded composite font. FontSubset::add() looks
// up and collects glyph ids, and embed() passes them to subsetFont(), which returns the smaller
// file with its new numbering and widths; the PDF font objects are then built around these.
// Because embed() stores the new numbering that code() reads, all characters must be added before
// embed(), and codes asked for after it. Asked too early, code() throws for any character the font
// has.
struct SubsetFile {
    std::string bytes;                         // the subset TrueType file
    std::map<hb_codepoint_t, unsigned> newGid; // original glyph id -> glyph id in the subset
    std::vector<long long> widths;             // advance of every subset glyph, 1/1000 em
};

// Six capital letters derived from the glyph set, so equal documents get equal font names.
std::string subsetTag(const std::vector<hb_codepoint_t>& glyphs) {
    // The result depends on the order of the ids; embed() passes them sorted and without
    // duplicates, so the order in which characters were first used does not change the tag.
    std::uint64_t hash = 1469598103934665603ULL;
    for (hb_codepoint_t g : glyphs) {
        hash ^= g;
        hash *= 1099511628211ULL;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // Each step takes one base-26 digit, lowest first: a hash of 28 would begin with "C" (28 %
        // 26 = 2), then "B".
        tag += char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// Runs HarfBuzz in three stages: an input that says what to keep, a plan that fixes the new glyph
// numbers, and the subset face made from the plan. The plan outlives the face's creation because
// both glyph maps are read from it.
SubsetFile subsetFont(const PdfFontData& font, const std::vector<hb_codepoint_t>& glyphs,
                      const std::vector<hb_codepoint_t>& unicodes) {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (input == nullptr) {
        throw Error(u"Brak pamięci na czcionkę."_s);
    }
    // This set and the ones below belong to the input and go with it, so they are filled here but
    // not destroyed separately.
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
    for (hb_codepoint_t g : glyphs) {
        hb_set_add(glyphSet, g);
    }
    // Naming the characters as well as the glyphs keeps their entries in the subset's character
    // map.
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
    // The plan no longer needs the input, so it is released before the null check and neither
    // outcome leaks it.
    hb_subset_input_destroy(input);
    if (plan == nullptr) {
        throw Error(u"Nie udało się przygotować czcionki."_s);
    }
    hb_face_t* subset = hb_subset_plan_execute_or_fail(plan);
    if (subset == nullptr) {
        hb_subset_plan_destroy(plan);
        throw Error(u"Nie udało się przygotować czcionki."_s);
    }

    SubsetFile result;
    // Both maps are owned by the plan; what is needed from them is copied into the result before
    // the plan is destroyed.
    const hb_map_t* oldToNew = hb_subset_plan_old_to_new_glyph_mapping(plan);
    const hb_map_t* newToOld = hb_subset_plan_new_to_old_glyph_mapping(plan);
    for (hb_codepoint_t g : glyphs) {
        result.newGid[g] = hb_map_get(oldToNew, g);
    }
    // The count comes from the map and not from the requested list, since HarfBuzz also brings in
    // the parts of composite glyphs. Glyph ids are not retained, so the new ones run from 0
    // without gaps.
    const unsigned count = hb_map_get_population(newToOld);
    result.widths.resize(count, 0);
    for (unsigned g = 0; g < count; ++g) {
        const hb_codepoint_t old = hb_map_get(newToOld, g);
        if (old != HB_MAP_VALUE_INVALID) {
            // The advance is read from the whole font by the old id, but stored at the new id,
            // which is the index the PDF width array uses.
            result.widths[g] = font.toPdfUnits(hb_font_get_glyph_h_advance(font.font, old));
        }
    }

    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob, &length);
    // The bytes are copied because the pointer is valid only as long as the blob.
    result.bytes.assign(bytes, length);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    hb_subset_plan_destroy(plan);
    // Checked after all handles are released, so this throw leaves nothing behind.
    if (result.bytes.empty()) {
        throw Error(u"Nie udało się przygotować czcionki."_s);
    }
    return result;
}

// Writes the map from subset glyph codes to UTF-16 that lets a viewer copy and search the text. A
// pair (5, 'A') becomes the line "<0005> <0041>".
std::string toUnicodeCMap(const std::vector<std::pair<unsigned, char16_t>>& pairs) {
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A bfchar block may hold at most 100 entries, so 250 pairs make blocks of 100, 100 and 50; no
    // pairs make no block.
    for (std::size_t start = 0; start < pairs.size(); start += 100) {
        const std::size_t end = std::min(pairs.size(), start + 100);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            cmap += '<';
            pdf::appendHex4(cmap, pairs[i].first);
            cmap += "> <";
            pdf::appendHex4(cmap, pairs[i].second);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

using qpdf_objects::integer;
using qpdf_objects::name;

} // namespace

FontSubset::FontSubset(PdfFont font) : m_font(std::move(font)) {}

void FontSubset::add(char16_t character) {
    if (m_glyphOf.contains(character)) {
        return;
    }
    hb_codepoint_t gid = 0;
    if (hb_font_get_nominal_glyph(m_font.d->font, character, &gid) == 0) {
        gid = 0;
    }
    // Stored even when the font lacks the character, so code() can answer 0 for it and a repeat
    // skips the lookup. Glyph 0 is already in m_glyphs, so only real glyphs are added to the
    // lists.
    m_glyphOf[character] = gid;
    if (gid != 0) {
        m_glyphs.push_back(gid);
        m_unicodes.push_back(character);
    }
}

// Throws std::out_of_range for a character that was never added. Glyph 0 keeps its number in the
// subset and needs no lookup.
unsigned FontSubset::code(char16_t character) const {
    const hb_codepoint_t gid = m_glyphOf.at(character);
    return gid == 0 ? 0 : m_newGid.at(gid);
}

QPDFObjectHandle FontSubset::embed(QPDF& pdf) {
    const PdfFontData& font = *m_font.d;
    // Works on a copy, as m_glyphs holds a glyph twice when two characters share it.
    std::vector<hb_codepoint_t> glyphs = m_glyphs;
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    const SubsetFile subset = subsetFont(font, glyphs, m_unicodes);
    m_newGid = subset.newGid;

    std::vector<std::pair<unsigned, char16_t>> unicodeOfGid;
    for (const auto& [ch, gid] : m_glyphOf) {
        if (gid != 0) {
            unicodeOfGid.emplace_back(m_newGid.at(gid), ch);
        }
    }
    // Sorting by code and then by character puts shared glyphs side by side, and unique() keeps
    // the first. If U+0020 and U+00A0 both had code 3, copied text would give U+0020.
    std::sort(unicodeOfGid.begin(), unicodeOfGid.end());
    unicodeOfGid.erase(std::unique(unicodeOfGid.begin(), unicodeOfGid.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       unicodeOfGid.end());

    // PDF marks a subset font by six capitals and a plus sign before its name; the descriptor and
    // both font dictionaries must carry the same name.
    const std::string baseFont = "/" + subsetTag(glyphs) + "+" + font.postScriptName;

    QPDFObjectHandle file = pdf.newStream(subset.bytes);
    // Length1 is the size of the font file before any stream compression.
    file.getDict().replaceKey("/Length1", integer(static_cast<long long>(subset.bytes.size())));

    auto bbox = QPDFObjectHandle::newArray();
    for (int v : font.bbox) {
        bbox.appendItem(integer(font.toPdfUnits(v)));
    }
    // Bit 1 fixed pitch, bit 6 non-symbolic (Latin text).
    const long long flags = (font.fixedPitch ? 1 : 0) | 32;
    QPDFObjectHandle descriptor = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({
        {"/Type", name("/FontDescriptor")},
        {"/FontName", QPDFObjectHandle::newName(baseFont)},
        {"/Flags", integer(flags)},
        {"/FontBBox", bbox},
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
    // The array has the form [0 [w0 w1 ...]]: the widths of consecutive glyphs starting at 0,
    // which is why subset.widths has an entry for every subset glyph.
    auto w = QPDFObjectHandle::newArray();
    w.appendItem(integer(0));
    w.appendItem(widths);

    // The identity map makes the character id equal the subset glyph id. Together with Identity-H
    // below, the two bytes written on the page are the glyph id itself, the value code() returns.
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

} // namespace kwitomat
