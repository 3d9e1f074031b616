// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The PDF writer library (core/pdf/pdf_writer_library.h): everything that needs qpdf.

#include "core/pdf/content_stream.h"
#include "core/pdf/font_subset.h"
#include "core/pdf/page_geometry.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_image_data.h"
#include "core/pdf/pdf_syntax.h"
#include "core/pdf/pdf_writer_library.h"
#include "core/pdf/qpdf_objects.h"
#include "core/utils/error.h"

#include <QString>
#include <map>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

using qpdf_objects::integer;
using qpdf_objects::name;

// Adds the image to a document as an image XObject.
QPDFObjectHandle embedImage(QPDF& pdf, const PdfImageData& image) {
    QPDFObjectHandle stream = pdf.newStream();
    // The image bytes are a zlib stream of rows that each begin with a PNG filter byte. Predictor
    // 15 tells the viewer to undo those filters, and the other three values let it work out where
    // each row begins.
    auto parms = QPDFObjectHandle::newDictionary({
        {"/Predictor", integer(15)},
        {"/Colors", integer(image.colors)},
        {"/BitsPerComponent", integer(image.bitsPerComponent)},
        {"/Columns", integer(image.width)},
    });
    // The Buffer borrows the image's bytes: the image outlives the document being written.
    auto data = std::make_shared<Buffer>(
        reinterpret_cast<unsigned char*>(const_cast<char*>(image.idat.constData())),
        std::size_t(image.idat.size()));
    stream.replaceStreamData(data, name("/FlateDecode"), parms);

    QPDFObjectHandle colorSpace;
    if (image.indexed) {
        colorSpace = QPDFObjectHandle::newArray();
        colorSpace.appendItem(name("/Indexed"));
        colorSpace.appendItem(name("/DeviceRGB"));
        // The highest index, not the number of colours: a 48-byte palette holds 16 colours and
        // gives 15.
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

// Collects the written document straight into the bytes handed back, without the extra copies
// of an intermediate buffer.
class ByteArrayPipeline : public Pipeline {
public:
    // There is no next pipeline because the chain ends here. The array is held by reference and
    // must outlive this object.
    explicit ByteArrayPipeline(QByteArray& out) : Pipeline("pdf bytes", nullptr), m_out(out) {}
    void write(const unsigned char* data, size_t len) override {
        m_out.append(reinterpret_cast<const char*>(data), qsizetype(len));
    }
    // Each write() has already appended its bytes, so nothing is left to flush.
    void finish() override {}

private:
    QByteArray& m_out;
};

// PDF y runs upwards from the bottom of the page.
double fromTop(double top) {
    // On a page 800 points high, a top of 100 becomes 700.
    return page::kHeight - top;
}

// The content streams and the pages' font dictionaries must use this same name, or the text finds
// no font.
constexpr const char* kFontName = "F0";

// The image XObjects of a document, each embedded on first use and named "Im0", "Im1", ...
class ImageResources {
public:
    struct Entry {
        std::string name;
        QPDFObjectHandle object;
    };
    explicit ImageResources(QPDF& pdf) : m_pdf(pdf) {}
    const Entry& use(const PdfImage& image) {
        // Uses with an equal identity() share one XObject, so a form drawn on each page is stored
        // once.
        auto it = m_entries.find(image.identity());
        if (it == m_entries.end()) {
            // The count is taken before the insertion, so names run on without gaps or repeats:
            // the third distinct image becomes Im2.
            Entry entry{"Im" + std::to_string(m_entries.size()), embedImage(m_pdf, image.data())};
            it = m_entries.emplace(image.identity(), std::move(entry)).first;
            // Added at the first embedding only, so that the sum follows what is stored and not
            // how often it is drawn.
            m_bytes += image.embeddedSize();
        }
        // A std::map does not move its nodes, so the returned reference survives later insertions.
        return it->second;
    }
    [[nodiscard]] std::size_t bytes() const { return m_bytes; }

private:
    QPDF& m_pdf;
    std::map<const void*, Entry> m_entries;
    std::size_t m_bytes = 0;
};

} // namespace

// PdfPage and PdfDocument name this class as a friend, which is how it reads their private lists.
// It keeps no state of its own.
class PdfDocumentWriter {
public:
    static QByteArray write(const PdfDocument& document);
};

// Goes over the pages twice: the first pass collects the characters for the font subset, the
// second builds a content stream and a page object for each page. The result is then serialised
// into one byte array. The document itself is only read.
QByteArray PdfDocumentWriter::write(const PdfDocument& document) {
    try {
        QPDF pdf;
        pdf.emptyPDF();

        FontSubset subset(document.m_font);
        for (const PdfPage& page : document.m_pages) {
            for (const auto& item : page.m_items) {
                if (const auto* glyphs = std::get_if<PdfPage::Glyphs>(&item)) {
                    for (const GlyphBox& box : glyphs->boxes) {
                        // Characters of all pages must be in before embed(), because one font
                        // object serves the whole document.
                        subset.add(box.character);
                    }
                }
            }
        }
        // A document without characters gets no font object. Its pages then leave hasText false
        // and do not touch this empty handle.
        QPDFObjectHandle font;
        if (!subset.isEmpty()) {
            font = subset.embed(pdf);
        }

        const double ascent = document.m_font.ascender();
        ImageResources images(pdf);
        for (const PdfPage& page : document.m_pages) {
            ContentStream content;
            auto xObjects = QPDFObjectHandle::newDictionary();
            bool hasText = false;
            for (const auto& item : page.m_items) {
                if (const auto* image = std::get_if<PdfPage::Image>(&item)) {
                    const ImageResources::Entry& entry = images.use(image->image);
                    xObjects.replaceKey("/" + entry.name, entry.object);
                    content.drawImage(entry.name, 0, 0, page::kWidth, page::kHeight);
                } else if (const auto* glyphs = std::get_if<PdfPage::Glyphs>(&item)) {
                    hasText = true;
                    // 40 a glyph is an estimate that saves regrowing the text; it does not limit
                    // the length.
                    content.reserve(glyphs->boxes.size() * 40);
                    content.beginText();
                    content.setFillGray(0);
                    for (const GlyphBox& box : glyphs->boxes) {
                        // Sizes may differ from box to box, so the font is set before each glyph.
                        content.setFont(kFontName, box.size);
                        // A box gives its top edge, but PDF places text by its baseline. With an
                        // ascent of 0.8, a 10-point box at top 100 has its baseline 108 points
                        // below the page's top, which fromTop() then flips.
                        content.showGlyph(box.left, fromTop(box.top + ascent * box.size),
                                          subset.code(box.character));
                    }
                    content.endText();
                } else if (const auto* rect = std::get_if<PdfPage::Rect>(&item)) {
                    // Black is the initial fill and stroke colour, and text sets black too.
                    content.fillRect(rect->left, fromTop(rect->top + rect->height), rect->width,
                                     rect->height);
                } else if (const auto* line = std::get_if<PdfPage::Line>(&item)) {
                    content.strokeLine(line->x1, fromTop(line->y1), line->x2, fromTop(line->y2),
                                       line->width);
                } else if (const auto* modules = std::get_if<PdfPage::Modules>(&item)) {
                    const ModuleGrid& grid = modules->grid;
                    // Unlike a rectangle, which is passed by its bottom edge, the grid is passed
                    // by its top edge.
                    content.fillModules(grid.left, fromTop(grid.top), grid.module, grid.runs);
                }
            }

            // The lower-left corner has to be 0, 0, since fromTop() measures from there.
            auto mediaBox = QPDFObjectHandle::newArray();
            mediaBox.appendItem(QPDFObjectHandle::newInteger(0));
            mediaBox.appendItem(QPDFObjectHandle::newInteger(0));
            mediaBox.appendItem(QPDFObjectHandle::newReal(pdf::exactNumber(page::kWidth)));
            mediaBox.appendItem(QPDFObjectHandle::newReal(pdf::exactNumber(page::kHeight)));

            auto resources = QPDFObjectHandle::newDictionary();
            if (!xObjects.getKeys().empty()) {
                resources.replaceKey("/XObject", xObjects);
            }
            if (hasText) {
                resources.replaceKey("/Font", QPDFObjectHandle::newDictionary(
                                                  {{std::string("/") + kFontName, font}}));
            }
            QPDFObjectHandle pageObject = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary({
                {"/Type", QPDFObjectHandle::newName("/Page")},
                {"/MediaBox", mediaBox},
                {"/Resources", resources},
                {"/Contents", pdf.newStream(content.text())},
            }));
            // False appends the page after the last one, which keeps the document's page order.
            QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pageObject), false);
        }
        // A viewer that shrinks the page to the printable area would shift the values away from
        // the cells of a paper form.
        pdf.getRoot().replaceKey("/ViewerPreferences",
                                 QPDFObjectHandle::newDictionary({
                                     {"/PrintScaling", QPDFObjectHandle::newName("/None")},
                                 }));

        QByteArray bytes;
        // Images make up most of the file; text, fonts and structure stay well under 64 KiB a
        // page.
        bytes.reserve(qsizetype(images.bytes()) + (qsizetype(document.m_pages.size()) << 16));
        // Declared before the writer, so it is destroyed after it: the writer holds only a pointer
        // to it.
        ByteArrayPipeline output(bytes);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&output);
        // Puts objects such as page dictionaries into shared streams, which makes a file of many
        // pages smaller.
        writer.setObjectStreamMode(qpdf_o_generate);
        // Image data is already Flate-compressed and must pass through untouched.
        writer.setDecodeLevel(qpdf_dl_none);
        // The file ID is derived from the content instead of the time, so writing the same
        // document again does not change it.
        writer.setDeterministicID(true);
        writer.write();
        return bytes;
    } catch (const Error&) {
        // These errors already carry their own text for the user; the handler below could put its
        // general prefix in front of it.
        throw;
    } catch (const std::exception& e) {
        throw Error(u"Nie udało się zapisać PDF: "_s + QString::fromStdString(e.what()));
    }
}

} // namespace kwitomat

// The library's whole interface: nothing else is exported (see the build).
extern "C" __attribute__((visibility("default"))) const char* kwitomat_pdf_writer_version() {
    return KWITOMAT_VERSION;
}

// C linkage gives the function a plain symbol name to look it up by. On true only bytes has been
// set, on false only error; none of the three pointers may be null.
extern "C" __attribute__((visibility("default"))) bool
kwitomat_write_pdf(const kwitomat::PdfDocument* document, QByteArray* bytes, QString* error) {
    // No exception may cross into the program: it reaches the user as the message.
    try {
        *bytes = kwitomat::PdfDocumentWriter::write(*document);
        return true;
    } catch (...) {
        *error = kwitomat::currentErrorText();
        return false;
    }
}
